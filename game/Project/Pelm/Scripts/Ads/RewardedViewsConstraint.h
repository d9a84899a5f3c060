#pragma once
// Counts the rewarded adverts a gate on the same object needs before it opens: shows "<template> n / N",
// saves the count after every view under ViewsKey(id), and passes the gate at the view that reaches N.
// A count saved in an earlier run that already reaches N passes the gate again at every start.
//
// A counter whose _rewardedConstrained is not the gate on its own object, or whose gate was refused its
// identifier, is refused: it logs an error naming its object and neither reads nor writes saved values.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class Text;
}
namespace Project::Pelm::Scripts::Analytics {
class VideoAdAnalytics;
}

namespace Project::Pelm::Scripts::Ads {

class RewardedConstraint;

class RewardedViewsConstraint : public engine::Component {
public:
    static constexpr const char* CurrentRewardedViewsPref = "_CurrentRewardedViews";
    static std::string ViewsKey(const std::string& id);

    int CurrentViews() const { return _currentViews; }

    void Start() override;
    void OnDestroy() override;
    static void Describe(engine::TypeBuilder<RewardedViewsConstraint>& t);

private:
    void OnViewWatched();
    void WriteProgress();
    void Unsubscribe();

    engine::Ref<RewardedConstraint> _rewardedConstrained;
    engine::Ref<engine::Text> _text;
    std::string _screenName;
    std::string _textTemplate;
    int _currentViews = 0;
    engine::Ref<Analytics::VideoAdAnalytics> _videoAdAnalytics;
    std::string _keyId;
    engine::EventToken _viewToken = 0;
};

}  // namespace Project::Pelm::Scripts::Ads
