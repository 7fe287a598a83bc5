// The showcase's spawner (registered as "Test"): each Space press drops a copy of the template
// at a random whole-number spot, and the copy goes away 5 seconds later.
#pragma once

#include "ballgame/engine/scene/ref.hpp"
#include "ballgame/engine/script/class_builder.hpp"
#include "ballgame/engine/script/entity_script.hpp"

namespace game {

class Test : public host::EntityScript {
  public:
    static constexpr float kCopyLifetime = 5;

    static void describe(host::ClassBuilder<Test>& b) { b.field("testObject", &Test::testObject); }

    void onTick() override;

    host::Ref<host::Entity> testObject;
};

}  // namespace game
