#pragma once

#include "engine/Fields.hpp"
#include "mechanisms/PushButtonBase.hpp"

namespace starlock {

/// The tweened button: pressed by any collider, counting. The first presser tweens the button
/// part down and one or two platforms to their far places; the last one to leave tweens all of
/// them back. It shows no pictures and keeps no pressed flag of its own.
class PushButton final : public PushButtonBase {
public:
    static void Describe(engine::Fields<PushButton>& f) {
        f("colliders", &PushButton::colliders).State();
        f("platformMove1", &PushButton::platformMove1);
        f("platformMove2", &PushButton::platformMove2);
        f("btnPos1", &PushButton::btnPos1);
        f("btnPos2", &PushButton::btnPos2);
        f("pushButton", &PushButton::pushButton);
        f("pos1", &PushButton::pos1);
        f("pos2", &PushButton::pos2);
        f("pos3", &PushButton::pos3);
        f("pos4", &PushButton::pos4);
        f("durationPush", &PushButton::durationPush);
        f("durationPlatformMove", &PushButton::durationPlatformMove);
    }
    PushButton() : PushButtonBase({"PushButton", Pressers::Anything, true, false, false, false}) {}

    /// The platforms; the second may be unset.
    engine::Ref<engine::Transform> platformMove1, platformMove2;
    /// The button part's up and down places.
    engine::Ref<engine::Transform> btnPos1, btnPos2;
    /// The moving part of the button.
    engine::Ref<engine::Transform> pushButton;
    /// Released and pressed places of platformMove1 (pos1, pos2) and platformMove2 (pos3, pos4).
    engine::Ref<engine::Transform> pos1, pos2, pos3, pos4;
    /// Seconds of the button part's move.
    float durationPush = 0.2f;
    /// Seconds of the platforms' moves.
    float durationPlatformMove = 1.0f;

protected:
    void Press() override;
    void Release() override;

private:
    void Send(engine::Transform* what, engine::Transform* to, float seconds);
};

}  // namespace starlock
