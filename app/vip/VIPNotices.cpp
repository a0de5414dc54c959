/*
 * Closes the two VIP notices by destroying their objects; both actions of the alert go through
 * Close, which first plays the tap sound if a sound manager exists.
 */
#include "app/vip/VIPNotices.h"

#include "app/sound/PlaySoundManager.h"
#include "app/screens/ShellRoot.h"
#include "engine/Object.h"

void VIPPopUp::OnCloseButtonAction() { engine::Destroy(GetObject()); }

void VipAlertView::OnTapAction() { Close(); }

void VipAlertView::OnStoreButtonAction() { Close(); }

void VipAlertView::Close() {
    if (PlaySoundManager* sounds = ShellRoot::SoundManager()) sounds->PlaySound(ESoundEffect::button_tap);
    engine::Destroy(GetObject());
}
