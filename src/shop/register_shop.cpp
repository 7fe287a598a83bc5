#include "shop/register_shop.hpp"

#include "host/core/script_registry.hpp"

namespace game {

void registerShopScripts(host::ScriptRegistry& /*registry*/) {}

}  // namespace game
