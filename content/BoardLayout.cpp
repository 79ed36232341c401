// The more-games board's canvas.
#include "content/BoardLayout.h"

#include <fmt/format.h>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/BoardAdsVantrel.h"
#include "services/GoogleAds.h"
#include "ui/Utilities.h"

namespace content {
namespace {

const engine::Vector4 CARD{0.110f, 0.129f, 0.188f, 0.96f};
const engine::Vector4 EDGE{0.165f, 0.192f, 0.275f, 1.0f};
const engine::Vector4 GOLD{1.0f, 0.776f, 0.180f, 1.0f};
const engine::Vector4 WHITE{1.0f, 1.0f, 1.0f, 1.0f};
const engine::Vector4 SHADE{0.0f, 0.0f, 0.0f, 0.55f};

engine::RectTransform* Place(engine::GameObject* object, engine::Vector2 pos,
                             engine::Vector2 size) {
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->anchoredPosition = pos;
    rect->sizeDelta = size;
    return rect;
}

// A picture the board fills; a tap on it opens its game.
engine::RawImage* Picture(engine::GameObject* parent, const std::string& name, engine::Vector2 pos,
                          engine::Vector2 size, BoardAdsVantrel* board, bool featured) {
    engine::GameObject* object = parent->CreateChild(name);
    Place(object, pos, size);
    auto* raw = object->AddComponent<engine::RawImage>();
    raw->color = WHITE;
    raw->raycastTarget = true;
    auto* button = object->AddComponent<engine::Button>();
    button->targetGraphic = raw;
    engine::Transform* control = object->transform();
    if (featured) {
        button->onClick.Add([board] { board->BtnGameLink(); });
    } else {
        button->onClick.Add([board, control] { board->BtnGameLink(control); });
    }
    return raw;
}

engine::Text* Label(engine::GameObject* parent, const std::string& value, engine::Vector2 pos,
                    engine::Vector2 size, float fontSize, const engine::Vector4& color) {
    engine::GameObject* object = parent->CreateChild("Title");
    Place(object, pos, size);
    auto* text = object->AddComponent<engine::Text>();
    text->text = value;
    text->fontSize = fontSize;
    text->bold = true;
    text->color = color;
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->raycastTarget = false;
    return text;
}

void CloseButton(engine::GameObject* card, engine::Vector2 cardSize, BoardAdsVantrel* board) {
    engine::GameObject* object = card->CreateChild("CloseBtn");
    Place(object, {cardSize.x / 2 - 60, cardSize.y / 2 - 60}, {84, 84});
    auto* image = object->AddComponent<engine::Image>();
    image->color = EDGE;
    image->cornerRadius = 42;
    auto* button = object->AddComponent<engine::Button>();
    button->targetGraphic = image;
    // The ads wrapper's close, which hides the board of whatever scene is loaded; without a
    // wrapper in the scene the board still closes itself.
    button->onClick.Add([board] {
        Utilities::ButtonClickSound();
        if (GoogleAds* ads = GoogleAds::Instance()) {
            ads->SetHideAds();
        } else {
            board->HideAds();
        }
    });
    Label(object, "X", {0, 0}, {84, 84}, 46, WHITE)->gameObject()->name = "Label";
}

engine::GameObject* Card(engine::GameObject* root, const std::string& name, engine::Vector2 pos,
                         engine::Vector2 size) {
    engine::GameObject* card = root->CreateChild(name);
    Place(card, pos, size);
    auto* image = card->AddComponent<engine::Image>();
    image->color = CARD;
    image->cornerRadius = 36;
    // The card takes the presses that miss its pictures, so they do not steer the runner.
    image->raycastTarget = true;
    return card;
}

// A featured picture above, eight small ones in two rows of four below.
void PortraitCard(engine::GameObject* root, BoardAdsVantrel* board) {
    const engine::Vector2 size{960, 1180};
    engine::GameObject* card = Card(root, "PortraitBoard", {0, 80}, size);
    Label(card, "MORE GAMES", {0, size.y / 2 - 80}, {700, 90}, 64, GOLD);
    CloseButton(card, size, board);
    Picture(card, "Featured", {0, 190}, {880, 495}, board, true);
    const float side = 200;
    const float gap = 24;
    for (int i = 0; i < 8; ++i) {
        const int column = i % 4;
        const int row = i / 4;
        const float x = (static_cast<float>(column) - 1.5f) * (side + gap);
        const float y = -210 - static_cast<float>(row) * (side + gap);
        Picture(card, fmt::format("Slot{}", i + 1), {x, y}, {side, side}, board, false);
    }
}

// The featured picture at the left, the eight small ones in a block of four by two beside it.
void LandscapeCard(engine::GameObject* root, BoardAdsVantrel* board) {
    const engine::Vector2 size{1780, 760};
    engine::GameObject* card = Card(root, "LandscapeBoard", {0, 0}, size);
    Label(card, "MORE GAMES", {0, size.y / 2 - 70}, {700, 80}, 58, GOLD);
    CloseButton(card, size, board);
    Picture(card, "Featured", {-420, -40}, {840, 473}, board, true);
    const float side = 200;
    const float gap = 22;
    for (int i = 0; i < 8; ++i) {
        const int column = i % 4;
        const int row = i / 4;
        const float x = 450 + (static_cast<float>(column) - 1.5f) * (side + gap);
        const float y = 71 - static_cast<float>(row) * (side + gap);
        Picture(card, fmt::format("Slot{}", i + 1), {x, y - 40}, {side, side}, board, false);
    }
}

// One orientation's layout: the screen dimmed under its card, which holds the pointer while shown.
engine::GameObject* Layout(engine::GameObject* root, const std::string& name) {
    engine::GameObject* layout = root->CreateChild(name);
    layout->AddComponent<engine::RectTransform>()->Stretch();
    auto* shade = layout->AddComponent<engine::Image>();
    shade->color = SHADE;
    shade->raycastTarget = true;
    return layout;
}

}  // namespace

BoardAdsVantrel* BuildBoard(engine::World& world, const std::string& baseUrl) {
    engine::GameObject* root = world.CreateGameObject("BoardAdsVantrel");
    auto* canvas = root->AddComponent<engine::Canvas>();
    // Above the start screen, below the dialogs.
    canvas->sortOrder = 50;
    root->AddComponent<engine::RectTransform>()->Stretch();
    // Nothing shows or takes a press until the pictures are in place.
    auto* group = root->AddComponent<engine::CanvasGroup>();
    group->alpha = 0.0f;
    group->interactable = false;
    group->blocksRaycasts = false;
    auto* board = root->AddComponent<BoardAdsVantrel>();
    board->baseUrl = baseUrl;

    // The source of the small pictures: never seen, only shuffled and copied from.
    engine::GameObject* source = root->CreateChild("SourcePanel");
    Place(source, {0, 0}, {0, 0});
    auto* hidden = source->AddComponent<engine::CanvasGroup>();
    hidden->alpha = 0.0f;
    hidden->blocksRaycasts = false;
    for (int i = 0; i < 8; ++i) {
        engine::GameObject* object = source->CreateChild(fmt::format("Image{}", i + 1));
        Place(object, {0, 0}, {0, 0});
        object->AddComponent<engine::RawImage>()->raycastTarget = false;
    }

    engine::GameObject* portrait = Layout(root, "Portrait");
    PortraitCard(portrait, board);
    engine::GameObject* landscape = Layout(root, "Landscape");
    LandscapeCard(landscape, board);

    board->small_ImagePanel[0] = source;
    board->small_ImagePanel[1] = portrait;
    board->small_ImagePanel[2] = landscape;
    return board;
}

}  // namespace content
