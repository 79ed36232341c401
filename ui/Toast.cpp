// The toast.
#include "ui/Toast.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Text.h"

void Toast::Awake() {
    _instance = this;
}

void Toast::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

bool Toast::IsShown() const {
    return panel != nullptr && panel->activeSelf();
}

void Toast::Show(const std::string& text) {
    engine::Debug::Log("TOAST: " + text);
    Toast* toast = _instance;
    if (toast == nullptr || toast->panel == nullptr) return;
    toast->_last = text;
    if (toast->message != nullptr) toast->message->text = text;
    toast->panel->SetActive(true);
    toast->CancelInvoke("Hide");
    toast->Invoke("Hide", SHOWN_SECONDS, [toast] { toast->panel->SetActive(false); });
}
