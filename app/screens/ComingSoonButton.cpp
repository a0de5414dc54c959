/*
 * Plays the tap sound, or nothing while there is no sound manager.
 */
#include "app/screens/ComingSoonButton.h"

#include "app/sound/PlaySoundManager.h"
#include "app/screens/ShellRoot.h"

void ComingSoonButton::OnTapAction() {
    if (PlaySoundManager* sounds = ShellRoot::SoundManager()) sounds->PlaySound(ESoundEffect::button_tap);
}
