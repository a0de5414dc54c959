#include "app/ComingSoonButton.h"

#include "app/PlaySoundManager.h"
#include "app/ShellRoot.h"

void ComingSoonButton::OnTapAction() {
    if (PlaySoundManager* sounds = ShellRoot::SoundManager()) sounds->PlaySound(ESoundEffect::button_tap);
}
