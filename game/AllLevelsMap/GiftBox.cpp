/*
 * Draws the amount of a gift when the box starts, shows it on the label and pays it on the first
 * claim. Both claim methods end in Claim, which leaves the payment and the hiding of the pop-up to
 * the level map if there is one, and otherwise does both itself. The parent object found in Start
 * is the pop-up to hide, and the clips play on its audio source.
 */
#include "game/AllLevelsMap/GiftBox.h"

#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Graphic.h"
#include "game/AllLevelsMap/LevelMap.h"
#include "game/Project/Vosk/Scripts/SubGameServices/CoinsService.h"
#include "game/Project/Vosk/Scripts/SubGameServices/SoundService.h"

namespace AllLevelsMap {

using Project::Vosk::Scripts::CoinsService;
using Project::Vosk::Scripts::SoundService;

void GiftBox::Describe(engine::TypeBuilder<GiftBox>& t) {
    t.Field("_openBoxClip", &GiftBox::_openBoxClip)
        .Field("_itemDropClip", &GiftBox::_itemDropClip)
        .Field("_buttonClickClip", &GiftBox::_buttonClickClip)
        .Field("_coinText", &GiftBox::_coinText)
        .Method("ClaimGiftBox", &GiftBox::ClaimGiftBox)
        .Method("ClaimWithAds", &GiftBox::ClaimWithAds)
        .Method("OpenBoxSoundPlay", &GiftBox::OpenBoxSoundPlay)
        .Method("DropItemSoundPlay", &GiftBox::DropItemSoundPlay)
        .Validate([](GiftBox& box, std::string& why) {
            // Start uses the parent without a null check and relies on this one.
            if (!box.transform().parent()) {
                why = "the gift box sits on a child of its pop-up";
                return false;
            }
            return true;
        });
}

void GiftBox::Start() {
    engine::GameObject& parent = transform().parent()->gameObject();
    _parentObject = engine::RefTo(&parent);
    _audioSource = engine::RefTo(parent.GetComponent<engine::AudioSource>());
    parent.transform().SetLocalScale(engine::Vec3(1.0f));
    _coins = engine::Random::Range(MinGiftCoins, MaxGiftCoins);
    if (auto* label = _coinText.get()) label->text = std::to_string(_coins);
}

void GiftBox::ClaimGiftBox() { Claim(_coins); }

// A gift of 30 pays 90 here, while the label and Coins() stay at 30.
void GiftBox::ClaimWithAds() { Claim(_coins * AdsMultiplier); }

void GiftBox::Claim(int reward) {
    // The flag is shared by both claims and set before anything is paid, so a second press on
    // either button pays nothing and makes no sound.
    if (_claimed) return;
    _claimed = true;
    Play(_buttonClickClip);
    if (auto* map = LevelMap::Instance()) {
        map->ClaimGift(reward, CoinDelay, _parentObject, DeactivationDelay);
        return;
    }
    // No map to own the delays: the gift is paid and the pop-up goes at once.
    if (auto* wallet = CoinsService::Instance()) wallet->AddCoins(reward);
    else CoinsService::AddStoredCoins(reward);
    if (auto* popUp = _parentObject.get()) popUp->SetActive(false);
}

void GiftBox::OpenBoxSoundPlay() { Play(_openBoxClip); }
void GiftBox::DropItemSoundPlay() { Play(_itemDropClip); }

void GiftBox::Play(const engine::AudioClip* clip) {
    auto* sound = SoundService::Instance.get();
    // Without a sound service the box stays silent, just as with the sounds turned off.
    if (!clip || !sound || !sound->IsSoundsOn()) return;
    if (auto* source = _audioSource.get()) source->PlayOneShot(clip);
}

}  // namespace AllLevelsMap

ENGINE_REGISTER_COMPONENT_AS(AllLevelsMap::GiftBox, GiftBox);
