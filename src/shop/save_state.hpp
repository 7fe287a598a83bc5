#pragma once

#include <array>
#include <cstdint>

namespace game {

// The player's lasting record: gem balance, owned ball colours and trails, and the ones in use.
// Stored as XML by Helper; fields() lists the fields in declared order, which is also the order
// of the stored elements.
struct SaveState {
    struct Field {
        const char* name;
        std::int32_t SaveState::*member;
    };

    static constexpr const char* typeName = "SaveState";

    std::int32_t gems = 500;
    std::int32_t completedLevel = 0;
    // Bit sets: entry i is owned when bit (i mod 32) is set.
    std::int32_t colorOwned = 0;
    std::int32_t trailOwned = 0;
    std::int32_t activeColor = 0;
    std::int32_t activeTrail = 0;

    static constexpr std::array<Field, 6> fields() {
        return {{
            {"gems", &SaveState::gems},
            {"completedLevel", &SaveState::completedLevel},
            {"colorOwned", &SaveState::colorOwned},
            {"trailOwned", &SaveState::trailOwned},
            {"activeColor", &SaveState::activeColor},
            {"activeTrail", &SaveState::activeTrail},
        }};
    }

    friend bool operator==(const SaveState&, const SaveState&) = default;
};

}  // namespace game
