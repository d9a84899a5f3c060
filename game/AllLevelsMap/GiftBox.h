#pragma once
// The gift pop-up of the level map: a random gift of 25 to 49 coins, claimed once, plainly or three
// times over (the scene puts a rewarded gate in front of the tripled claim). Its clips follow the
// player's sound preference.

#include "engine/core/Component.h"

namespace engine {
class AudioSource;
class GameObject;
class Text;
struct AudioClip;
}  // namespace engine

namespace AllLevelsMap {

class GiftBox : public engine::Component {
public:
    static constexpr float CoinDelay = 0.2f;          // seconds of real time
    static constexpr float DeactivationDelay = 0.6f;  // seconds of real time
    static constexpr int MinGiftCoins = 25;
    static constexpr int MaxGiftCoins = 50;  // excluded
    static constexpr int AdsMultiplier = 3;

    void ClaimGiftBox();
    void ClaimWithAds();
    void OpenBoxSoundPlay();
    void DropItemSoundPlay();

    int Coins() const { return _coins; }
    bool IsClaimed() const { return _claimed; }

    void Start() override;
    static void Describe(engine::TypeBuilder<GiftBox>& t);

private:
    void Claim(int reward);
    void Play(const engine::AudioClip* clip);

    engine::Ref<engine::AudioSource> _audioSource;
    const engine::AudioClip* _openBoxClip = nullptr;
    const engine::AudioClip* _itemDropClip = nullptr;
    const engine::AudioClip* _buttonClickClip = nullptr;
    engine::Ref<engine::Text> _coinText;
    int _coins = 0;
    engine::Ref<engine::GameObject> _parentObject;
    bool _claimed = false;
};

}  // namespace AllLevelsMap
