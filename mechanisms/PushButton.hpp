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
        f("colliders", &PushButton::colliders)
            .State()
            .Doc("colliders in the zone now that count as pressing");
        f("platformMove1", &PushButton::platformMove1).Doc("first platform moved");
        f("platformMove2", &PushButton::platformMove2).Doc("second platform moved (may be unset)");
        f("btnPos1", &PushButton::btnPos1).Doc("the button part's up place");
        f("btnPos2", &PushButton::btnPos2).Doc("the button part's down place");
        f("pushButton", &PushButton::pushButton).Doc("the moving part of the button");
        f("pos1", &PushButton::pos1).Doc("released place of platformMove1");
        f("pos2", &PushButton::pos2).Doc("pressed place of platformMove1");
        f("pos3", &PushButton::pos3).Doc("released place of platformMove2");
        f("pos4", &PushButton::pos4).Doc("pressed place of platformMove2");
        f("durationPush", &PushButton::durationPush)
            .Unit("s")
            .Range(0, 600)
            .Doc("time of the button part's move");
        f("durationPlatformMove", &PushButton::durationPlatformMove)
            .Unit("s")
            .Range(0, 600)
            .Doc("time of the platforms' moves");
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
