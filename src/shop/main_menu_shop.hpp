// The shop screen: buttons that select ball colours and trails, Buy/Set buttons that buy or
// choose the selected one, and the gem balance. Every choice goes straight into the saved record.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "ballgame/engine/base/math.hpp"
#include "ballgame/engine/scene/ref.hpp"
#include "ballgame/engine/script/class_builder.hpp"
#include "ballgame/engine/script/entity_script.hpp"
#include "ballgame/engine/ui/ui_components.hpp"

namespace game {

class SaveManager;

class MainMenuShop : public host::EntityScript {
  public:
    static constexpr int kEntries = 10;
    static constexpr float kSelectedScale = 1.1235f;
    static constexpr float kActiveScale = 1.125f;  // the opening look of the active entries
    static constexpr const char* kNoPanelLine =
        "You did not asign the color/ trail panel in the inspector";

    static void describe(host::ClassBuilder<MainMenuShop>& b);

    void onBegin() override;

    void OnColorBuySet();
    void OnTrailBuySet();

    // Button looks.
    static host::Rgba notOwnedColorLook(host::Rgba palette);
    static host::Rgba trailLook(bool owned);

    host::Ref<host::Entity> colorPanel;
    host::Ref<host::Entity> trailPanel;
    host::Ref<host::TextLabel> scoreText;
    host::Ref<host::TextLabel> colorBuySetText;
    host::Ref<host::TextLabel> trailBuySetText;

  private:
    // One panel's working state, as the colour and trail sides share their rules.
    struct Side {
        const char* word;  // "color" or "trail", as the log lines say it
        host::Ref<host::Entity>& panel;
        host::Ref<host::TextLabel>& caption;
        const std::array<int32_t, kEntries>& cost;
        int32_t& selected;
        int32_t& active;
        bool isColor;
    };
    Side colorSide();
    Side trailSide();

    bool InitShop();
    void OnColorSelect(int32_t currentIndex);
    void OnTrailSelect(int32_t currentIndex);
    void SetColor(int32_t index);
    void SetTrail(int32_t index);
    void UpdategemsText();

    void wire(Side side);
    void select(Side side, int32_t index);
    void buySet(Side side);
    void setActive(Side side, int32_t index);
    bool owned(const Side& side, int32_t index) const;
    void showLook(const Side& side, int32_t index);
    static void setScale(const Side& side, int32_t index, float scale);
    static void setCaption(const Side& side, const std::string& text);

    std::array<int32_t, kEntries> colorCost{};
    std::array<int32_t, kEntries> trailCost{};
    int32_t selectedColorIndex = 0;
    int32_t selectedTrialIndex = 0;
    int32_t activeColorIndex = 0;
    int32_t activeTrailIndex = 0;
};

}  // namespace game
