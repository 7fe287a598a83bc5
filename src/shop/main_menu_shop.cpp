/*
 * Runs a shop with a colour side and a trail side, both driven by the same helpers through a Side
 * value that bundles panel, caption, prices and indices. At the start it wires the panel buttons,
 * then selects and applies the choices stored in SaveManager's record. From then on a press on a
 * panel button only selects; the buy/set operations pay if needed and make the selection active.
 * Activation updates the record, the caption and, for colours, the Manager's material, and then
 * saves.
 */
#include "shop/main_menu_shop.hpp"

#include "ballgame/engine/look/material.hpp"
#include "ballgame/engine/scene/engine.hpp"
#include "ballgame/engine/scene/entity.hpp"
#include "shop/player_look_manager.hpp"
#include "shop/save_manager.hpp"

namespace game {

namespace {

bool isEntry(int32_t index) {
    return index >= 0 && index < MainMenuShop::kEntries;
}

// Hands out the manager only together with a record, so callers may dereference state after one
// null test.
SaveManager* saveManager() {
    SaveManager* save = SaveManager::Instance.get();
    return save && save->state ? save : nullptr;
}

// An empty panel, a negative index or a child no longer alive gives nullptr, so callers can pass
// an index that stands for no selection.
host::Entity* button(const host::Ref<host::Entity>& panel, int32_t index) {
    host::Entity* p = panel.get();
    if (!p || index < 0) return nullptr;
    host::Entity* b = p->child(static_cast<size_t>(index));
    return b && b->alive() ? b : nullptr;
}

// The pointer leads into the manager's own vector: use it at once, since a change to playerColors
// can invalidate it.
const host::Rgba* paletteEntry(int32_t index) {
    Manager* manager = Manager::Instance.get();
    if (!manager || index < 0 || static_cast<size_t>(index) >= manager->playerColors.size())
        return nullptr;
    return &manager->playerColors[static_cast<size_t>(index)];
}

}  // namespace

void MainMenuShop::describe(host::ClassBuilder<MainMenuShop>& b) {
    b.field("colorPanel", &MainMenuShop::colorPanel)
        .field("trailPanel", &MainMenuShop::trailPanel)
        .field("scoreText", &MainMenuShop::scoreText)
        .field("colorBuySetText", &MainMenuShop::colorBuySetText)
        .field("trailBuySetText", &MainMenuShop::trailBuySetText)
        .op("OnColorBuySet", &MainMenuShop::OnColorBuySet)
        .op("OnTrailBuySet", &MainMenuShop::OnTrailBuySet);
}

// Opaque white (1, 1, 1, 1) becomes (0.75, 0.75, 0.75, 1), and an alpha of 0.5 rises to 0.625.
host::Rgba MainMenuShop::notOwnedColorLook(host::Rgba c) {
    // A quarter of the way towards opaque black.
    return {c.r * 0.75f, c.g * 0.75f, c.b * 0.75f, c.a * 0.75f + 0.25f};
}

host::Rgba MainMenuShop::trailLook(bool isOwned) {
    return isOwned ? host::Rgba{1, 1, 1, 1} : host::Rgba{0.7f, 0.7f, 0.7f, 1};
}

// select and setActive take Side by value yet assign to its selected and active; for those writes
// to reach the shop, the two must be references to the members named here.
MainMenuShop::Side MainMenuShop::colorSide() {
    return {"color",          colorPanel, colorBuySetText, colorCost, selectedColorIndex,
            activeColorIndex, true};
}

MainMenuShop::Side MainMenuShop::trailSide() {
    return {"trail",          trailPanel, trailBuySetText, trailCost, selectedTrialIndex,
            activeTrailIndex, false};
}

void MainMenuShop::onBegin() {
    SaveManager* save = saveManager();
    if (!save) {
        host().log().error("MainMenuShop on '" + entity().name() +
                           "': no SaveManager with a record; the shop stays closed");
        return;
    }
    if (!Manager::Instance) {
        host().log().error("MainMenuShop on '" + entity().name() +
                           "': no Manager; colours are chosen but the ball's material keeps its "
                           "colour");
    }
    SaveState& record = *save->state;
    record.gems = 999;
    UpdategemsText();
    // Without both panels there is nothing to select; the sequence ends with the log line.
    if (!InitShop()) return;
    const int32_t color = record.activeColor;
    const int32_t trail = record.activeTrail;
    OnColorSelect(color);
    SetColor(color);
    OnTrailSelect(trail);
    SetTrail(trail);
    // Runs after the selects, which may have put these buttons at kSelectedScale; the later scale
    // wins.
    setScale(colorSide(), color, kActiveScale);
    setScale(trailSide(), trail, kActiveScale);
}

// One missing panel leaves both sides unwired, because the test comes before either call to wire.
bool MainMenuShop::InitShop() {
    if (!colorPanel || !trailPanel) {
        host().log().debug(kNoPanelLine);
        return false;
    }
    wire(colorSide());
    wire(trailSide());
    return true;
}

// A button's index is its place among the panel's children, and the same number picks its price,
// palette colour and record entry. A child without a ButtonControl still takes up an index, so
// reordering or inserting children shifts the meaning of those after it.
void MainMenuShop::wire(Side side) {
    const auto& buttons = side.panel->children();
    for (size_t i = 0; i < buttons.size(); ++i) {
        const auto index = static_cast<int32_t>(i);
        if (auto* control = buttons[i]->getComponent<host::ButtonControl>()) {
            // The listener may outlive the shop (a button kept by another script).
            host::Ref<MainMenuShop> self = this;
            // Copied out so that the listener holds only plain values and a Ref, not the Side,
            // which is local to this call.
            const bool color = side.isColor;
            control->addListener([self, index, color] {
                if (MainMenuShop* shop = self.get())
                    color ? shop->OnColorSelect(index) : shop->OnTrailSelect(index);
            });
        }
        showLook(side, index);
    }
}

void MainMenuShop::OnColorSelect(int32_t currentIndex) {
    select(colorSide(), currentIndex);
}

void MainMenuShop::OnTrailSelect(int32_t currentIndex) {
    select(trailSide(), currentIndex);
}

void MainMenuShop::select(Side side, int32_t index) {
    host().log().debug(std::string("Selecting ") + side.word +
                       " button : " + std::to_string(index));
    // An index past the price table has no entry to offer.
    if (index == side.selected || !isEntry(index)) return;
    setScale(side, index, kSelectedScale);
    // side.selected still holds the previous index here, so this has to run before the assignment
    // below. The early return above ensures that the two buttons differ.
    setScale(side, side.selected, 1);
    side.selected = index;
    // For an unowned entry priced 5 the caption reads "Buy: 5"; an owned one reads "Current" if
    // active, otherwise "Select".
    if (!owned(side, index))
        setCaption(side, "Buy: " + std::to_string(side.cost[static_cast<size_t>(index)]));
    else
        setCaption(side, index == side.active ? "Current" : "Select");
}

void MainMenuShop::OnColorBuySet() {
    buySet(colorSide());
}

void MainMenuShop::OnTrailBuySet() {
    buySet(trailSide());
}

void MainMenuShop::buySet(Side side) {
    host().log().debug(std::string("Buy/Set ") + side.word);
    SaveManager* save = saveManager();
    const int32_t s = side.selected;
    if (!save || !isEntry(s)) return;
    // An owned entry is only made active; no purchase is attempted.
    if (owned(side, s)) {
        setActive(side, s);
        return;
    }
    const int32_t price = side.cost[static_cast<size_t>(s)];
    // A successful purchase also makes the entry active, so one press does both. The look and the
    // gem count are redrawn afterwards because both depend on what the purchase changed; a refusal
    // leaves the selection and caption alone.
    if (side.isColor ? save->BuyColor(s, price) : save->BuyTrail(s, price)) {
        setActive(side, s);
        showLook(side, s);
        UpdategemsText();
    } else {
        host().log().debug("Not enough gems");
    }
}

void MainMenuShop::SetColor(int32_t index) {
    setActive(colorSide(), index);
}

void MainMenuShop::SetTrail(int32_t index) {
    setActive(trailSide(), index);
}

// Without a record the choice still reaches the shop's caption and, for a colour, the material,
// but nothing is stored.
void MainMenuShop::setActive(Side side, int32_t index) {
    side.active = index;
    SaveManager* save = saveManager();
    // The conditional yields a reference to one of the two fields, so a single assignment serves
    // both sides.
    if (save) (side.isColor ? save->state->activeColor : save->state->activeTrail) = index;
    if (side.isColor) {
        const host::Rgba* color = paletteEntry(index);
        host::Material* material = Manager::Instance ? Manager::Instance->material() : nullptr;
        // An index outside the palette, or a missing Manager or material, skips only the repaint;
        // the record is still updated and saved.
        if (color && material) material->color = *color;
    }
    // Written without comparing index to the selection; buySet passes the selected index, so there
    // the caption fits the entry on show.
    setCaption(side, "Current");
    // Comes last so that the new index is already in the record when it is saved.
    if (save) save->Save();
}

void MainMenuShop::UpdategemsText() {
    SaveManager* save = saveManager();
    if (host::TextLabel* label = scoreText.get(); label && save)
        label->text = std::to_string(save->state->gems);
}

// Without a record nothing counts as owned, so captions offer a price and looks are the dimmed
// ones.
bool MainMenuShop::owned(const Side& side, int32_t index) const {
    SaveManager* save = saveManager();
    if (!save) return false;
    return side.isColor ? save->IsColorOwned(index) : save->IsTrailOwned(index);
}

// Ownership is read afresh on each call, so this must follow a purchase to show it. A trail image
// gets a fixed tint, while a colour image takes its palette entry and is left untouched when the
// palette has none for that index.
void MainMenuShop::showLook(const Side& side, int32_t index) {
    host::Entity* b = button(side.panel, index);
    host::ImageElement* image = b ? b->getComponent<host::ImageElement>() : nullptr;
    if (!image) return;
    const bool isOwned = owned(side, index);
    if (!side.isColor) {
        image->color = trailLook(isOwned);
    } else if (const host::Rgba* color = paletteEntry(index)) {
        image->color = isOwned ? *color : notOwnedColorLook(*color);
    }
}

void MainMenuShop::setScale(const Side& side, int32_t index, float scale) {
    if (host::Entity* b = button(side.panel, index)) b->setLocalScale(scale);
}

void MainMenuShop::setCaption(const Side& side, const std::string& text) {
    if (host::TextLabel* label = side.caption.get()) label->text = text;
}

}  // namespace game
