"""Undead Avenue's box models as Python builders; tools/make_models.py writes them to assets/."""
