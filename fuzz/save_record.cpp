// The saved record's XML reader on any text; a record it reads writes and reads back the same.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "shop/save_state.hpp"
#include "shop/xml_helper.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using game::Helper;
    using game::SaveState;
    SaveState record;
    try {
        record = Helper::Deserialize<SaveState>(
            std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const game::SaveFormatError&) {
        return 0;
    }
    if (Helper::Deserialize<SaveState>(Helper::Serialize(record)) != record) std::abort();
    return 0;
}
