#pragma once
/// The paged scroll view of the level grid: one child of the content per page, snapping to the
/// nearest page after a drag, a fast swipe turning one page, prev/next buttons and page dots.

#include <vector>

#include "engine/Behaviour.hpp"
#include "engine/Button.hpp"
#include "engine/Fields.hpp"
#include "engine/GameObject.hpp"
#include "engine/Image.hpp"
#include "engine/ScrollRect.hpp"
#include "engine/Sprite.hpp"

namespace starlock {

class ScrollSnapRect final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<ScrollSnapRect>& f) {
        f("startingPage", &ScrollSnapRect::startingPage)
            .Unit("none")
            .Range(0, 1000)
            .Doc("page asked for at start; the page opened is chosen from progress");
        f("fastSwipeThresholdTime", &ScrollSnapRect::fastSwipeThresholdTime)
            .Unit("s")
            .Range(0, 10)
            .Doc("longest drag, real time, that counts as a fast swipe");
        f("fastSwipeThresholdDistance", &ScrollSnapRect::fastSwipeThresholdDistance)
            .Unit("px")
            .Range(0, 10000)
            .Doc("shortest drag that counts as a fast swipe");
        f("decelerationRate", &ScrollSnapRect::decelerationRate)
            .Unit("1/s")
            .Range(0, 1000)
            .Doc("speed of the snap movement: share of the way covered per second");
        f("prevButton", &ScrollSnapRect::prevButton).Doc("goes to the previous page");
        f("nextButton", &ScrollSnapRect::nextButton).Doc("goes to the next page");
        f("unselectedPage", &ScrollSnapRect::unselectedPage).Doc("look of a page dot");
        f("selectedPage", &ScrollSnapRect::selectedPage).Doc("look of the current page's dot");
        f("pageSelectionIcons", &ScrollSnapRect::pageSelectionIcons)
            .Doc("parent of the page dots, one child per page");
        f.Method("NextScreen", &ScrollSnapRect::NextScreen);
        f.Method("PreviousScreen", &ScrollSnapRect::PreviousScreen);
    }

    /// Page asked for at start; the page opened is chosen from progress.
    int startingPage = 0;
    /// Longest drag, seconds of real time, that counts as a fast swipe.
    float fastSwipeThresholdTime = 0.3f;
    /// Shortest drag, layout units, that counts as a fast swipe.
    int fastSwipeThresholdDistance = 100;
    /// Speed of the snap movement.
    float decelerationRate = 10;
    engine::Ref<engine::Button> prevButton;
    engine::Ref<engine::Button> nextButton;
    /// The two looks of a page dot.
    engine::Asset<engine::Sprite> unselectedPage;
    engine::Asset<engine::Sprite> selectedPage;
    /// Parent of the page dots, one child per page.
    engine::Ref<engine::Transform> pageSelectionIcons;

    int pageCount() const { return _pageCount; }
    int currentPage() const { return _currentPage; }
    int pageSize() const { return _pageSize; }
    bool isLerping() const { return _lerp; }
    /// The page whose dot is lit (-1 without dots).
    int highlightedPage() const { return _previousPageSelectionIndex; }

    void NextScreen();
    void PreviousScreen();
    /// Snaps to page `page` (clamped).
    void LerpToPage(int page);

    /// Lays the pages out and opens on the right one as the page is first shown, so that its
    /// first frame already shows the right page.
    void Awake() override;
    void Update() override;

private:
    void SetPagePositions();
    void SetPage(int page);
    void InitPageSelection();
    void SetPageSelection(int page);
    void BeginDrag();
    void EndDrag();
    int GetNearestPage() const;
    void ShowButtons();
    float Along(engine::Vector2 v) const { return _horizontal ? v.x : v.y; }

    engine::Ref<engine::ScrollRect> _scrollRect;
    engine::Ref<engine::RectTransform> _container;
    bool _horizontal = true;
    int _pageCount = 0;
    int _pageSize = 0;
    int _currentPage = 0;
    std::vector<engine::Vector2> _pagePositions;
    bool _lerp = false;
    engine::Vector2 _lerpTo{0, 0};
    bool _dragging = false;
    double _timeStamp = 0;
    engine::Vector2 _startPosition{0, 0};
    std::vector<engine::Ref<engine::Image>> _pageSelectionImages;
    int _previousPageSelectionIndex = -1;
    engine::Ref<engine::GameObject> _lastSelected;
};

}  // namespace starlock
