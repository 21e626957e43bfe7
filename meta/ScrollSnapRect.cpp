/*
 * Turns a free-moving scroll view into pages that it snaps to. Awake measures the view, lays the
 * children of the content side by side and records, for each page, the content position that
 * centres it. Drags, the two buttons and focus changes then all end in LerpToPage, which sets only
 * the target and the current page. Update moves the content there over the following frames.
 * _currentPage is therefore the page being headed for, while GetNearestPage tells what is on
 * screen at the moment.
 */
#include "meta/ScrollSnapRect.hpp"

#include <cmath>

#include "engine/EventSystem.hpp"
#include "engine/Log.hpp"
#include "engine/Time.hpp"
#include "meta/GameData.hpp"
#include "meta/SelectLevel.hpp"

namespace starlock {

using namespace engine;

// On the early return _pageCount stays 0, which is what makes Update, SetPage and LerpToPage do
// nothing later. The order below matters: SetPage reads the positions that SetPagePositions
// stores, and the dots must be collected before one can be lit.
void ScrollSnapRect::Awake() {
    _scrollRect = GetComponent<ScrollRect>();
    ScrollRect* scroll = _scrollRect.Get();
    if (!scroll || !scroll->content) {
        Log::Warning("ScrollSnapRect: needs a ScrollRect with content on the same object");
        return;
    }
    _container = scroll->content;
    // Equal flags mean both or neither direction is on, so neither can be preferred.
    if (scroll->horizontal == scroll->vertical) {
        Log::Warning("Confusing setting of horizontal/vertical direction. Default set to horizontal.");
        _horizontal = true;
    } else {
        _horizontal = scroll->horizontal;
    }
    _pageCount = _container->transform()->childCount();
    SetPagePositions();
    // The grid opens on the page of the next level to play, whatever was asked for: the page
    // holding the open level with the highest number (the button that gets the focus), or by
    // progress when no button is open.
    int page = GameData::GetlevelUnlock() < 15 ? 0 : 1;
    // Starting at 0 keeps the page chosen by progress unless an open button with a level above 0
    // is found.
    int best = 0;
    for (int i = 0; i < _pageCount; ++i)
        for (SelectLevel* button :
             _container->transform()->GetChild(i)->gameObject()->GetComponentsInChildren<SelectLevel>(true))
            if (button->IsOpen() && button->level > best) best = button->level, page = i;
    // Placed at once, without a snap movement. The clamp in SetPage turns page 1 into page 0 on a
    // grid with a single page.
    SetPage(page);
    InitPageSelection();
    SetPageSelection(_currentPage);
    if (Button* next = nextButton.Get()) next->AddListener([this] { NextScreen(); });
    if (Button* prev = prevButton.Get()) prev->AddListener([this] { PreviousScreen(); });
    ShowButtons();
}

// Pages are placed around the centre of the content, and the content moves the opposite way to
// show them. With three pages 800 wide, the pages sit at x = -800, 0 and 800, so the stored
// content positions are 800, 0 and -800. Vertically the first page is at the top: y = 800, 0,
// -800, stored as -800, 0, 800.
void ScrollSnapRect::SetPagePositions() {
    RectTransform* view = _scrollRect->ViewRect();
    const Vector2 viewSize = view ? view->Size() : Vector2{0, 0};
    _pageSize = static_cast<int>(_horizontal ? viewSize.x : viewSize.y);
    const int containerSize = _pageSize * _pageCount;
    RectTransform* content = _container.Get();
    // With all anchors at one point, sizeDelta is the plain size and anchoredPosition an offset
    // from the centre, which the sums below rely on.
    content->anchorMin = content->anchorMax = content->pivot = {0.5f, 0.5f};
    if (_horizontal)
        content->sizeDelta = {static_cast<float>(containerSize), viewSize.y};
    else
        content->sizeDelta = {viewSize.x, static_cast<float>(containerSize)};
    _pagePositions.clear();
    Transform* t = content->transform();
    for (int i = 0; i < _pageCount; ++i) {
        Vector2 placed{0, 0};
        if (_horizontal)
            placed.x = static_cast<float>(i * _pageSize + _pageSize / 2 - containerSize / 2);
        else
            placed.y = static_cast<float>(containerSize / 2 - _pageSize / 2 - i * _pageSize);
        if (auto* page = t->GetChild(i)->gameObject()->GetComponent<RectTransform>()) {
            page->anchorMin = page->anchorMax = page->pivot = {0.5f, 0.5f};
            page->anchoredPosition = placed;
            page->sizeDelta = viewSize;
        }
        // Pushed for every child, even one without a RectTransform, so that the index always
        // equals the page number.
        _pagePositions.push_back({-placed.x, -placed.y});
    }
}

void ScrollSnapRect::SetPage(int page) {
    if (_pageCount == 0) return;
    page = std::clamp(page, 0, _pageCount - 1);
    _currentPage = page;
    _container->anchoredPosition = _pagePositions[static_cast<std::size_t>(page)];
}

// Dots are all or nothing: any mismatch leaves the list empty, and SetPageSelection then returns
// at once. Resetting the index to -1 makes the first call after this one light a dot.
void ScrollSnapRect::InitPageSelection() {
    _pageSelectionImages.clear();
    _previousPageSelectionIndex = -1;
    Transform* icons = pageSelectionIcons.Get();
    if (!unselectedPage || !selectedPage || !icons) return;
    if (icons->childCount() != _pageCount) {
        Log::Warning("ScrollSnapRect: the page dots do not match the pages; no dots shown");
        return;
    }
    for (int i = 0; i < icons->childCount(); ++i) {
        Image* image = icons->GetChild(i)->gameObject()->GetComponent<Image>();
        if (!image) {
            Log::Warning("ScrollSnapRect: a page dot has no image; no dots shown");
            _pageSelectionImages.clear();
            return;
        }
        _pageSelectionImages.push_back(image);
    }
}

void ScrollSnapRect::SetPageSelection(int page) {
    if (_pageSelectionImages.empty() || page == _previousPageSelectionIndex) return;
    for (std::size_t i = 0; i < _pageSelectionImages.size(); ++i)
        if (Image* image = _pageSelectionImages[i].Get())
            image->sprite = static_cast<int>(i) == page ? selectedPage : unselectedPage;
    _previousPageSelectionIndex = page;
}

void ScrollSnapRect::NextScreen() {
    LerpToPage(_currentPage + 1);
}

void ScrollSnapRect::PreviousScreen() {
    LerpToPage(_currentPage - 1);
}

// Takes any page number, so the buttons can pass one past either end: from page 0, PreviousScreen
// asks for -1 and gets 0.
void ScrollSnapRect::LerpToPage(int page) {
    if (_pageCount == 0) return;
    page = std::clamp(page, 0, _pageCount - 1);
    _lerpTo = _pagePositions[static_cast<std::size_t>(page)];
    _lerp = true;
    _currentPage = page;
    ShowButtons();
}

// Follows _currentPage, so the buttons change when a snap starts, not when it lands.
void ScrollSnapRect::ShowButtons() {
    if (Button* next = nextButton.Get()) next->gameObject()->SetActive(_currentPage < _pageCount - 1);
    if (Button* prev = prevButton.Get()) prev->gameObject()->SetActive(_currentPage > 0);
}

// Compares squared distances, which order the same as real ones. On a tie the lower page wins, and
// with no pages the result is 0.
int ScrollSnapRect::GetNearestPage() const {
    const Vector2 at = _container->anchoredPosition;
    int nearest = 0;
    float best = INFINITY;
    for (std::size_t i = 0; i < _pagePositions.size(); ++i) {
        const Vector2 d = _pagePositions[i] - at;
        const float squared = d.x * d.x + d.y * d.y;
        if (squared < best) {
            best = squared;
            nearest = static_cast<int>(i);
        }
    }
    return nearest;
}

// Dropping the snap lets the player catch the content while it is still moving.
void ScrollSnapRect::BeginDrag() {
    _lerp = false;
    _dragging = true;
    _timeStamp = Time::realtimeSinceStartup;
    _startPosition = _container->anchoredPosition;
}

void ScrollSnapRect::EndDrag() {
    _dragging = false;
    // Made positive when the drag heads for the next page. Horizontally the content moves left, so
    // x falls; vertically it moves up, so y grows and the sign is flipped.
    float d = Along(_startPosition) - Along(_container->anchoredPosition);
    if (!_horizontal) d = -d;
    const double held = Time::realtimeSinceStartup - _timeStamp;
    const float distance = std::fabs(d);
    // With the default thresholds, 150 units in 0.2 s turns one page. The same drag over 0.5 s, or
    // one of a full page or more, settles on the nearest page instead.
    if (held < fastSwipeThresholdTime && distance > static_cast<float>(fastSwipeThresholdDistance) &&
        distance < static_cast<float>(_pageSize)) {
        LerpToPage(d > 0 ? _currentPage + 1 : _currentPage - 1);
    } else {
        LerpToPage(GetNearestPage());
    }
}

void ScrollSnapRect::Update() {
    ScrollRect* scroll = _scrollRect.Get();
    if (!scroll || !_container || _pageCount == 0) return;
    // The scroll view reports the player's drag; this view only turns it into pages.
    if (scroll->isDragging() && !_dragging) BeginDrag();
    if (!scroll->isDragging() && _dragging) EndDrag();

    // Keyboard or gamepad focus on a button of another page brings that page in.
    GameObject* selected = EventSystem::selectedGameObject();
    // Acts only when the focus changes; otherwise a focused button would pull its page back after
    // every drag or button press.
    if (selected && selected != _lastSelected.Get()) {
        _lastSelected = selected;
        Transform* content = _container->transform();
        for (int i = 0; i < _pageCount; ++i) {
            Transform* page = content->GetChild(i);
            if (selected->transform()->IsChildOf(page) && i != _currentPage) LerpToPage(i);
        }
    }

    if (_lerp) {
        scroll->StopMovement();
        // Covers a share of the remaining way, so the movement slows as it nears the target: at
        // rate 10 and a 0.02 s frame, 20%. The cap at 1 keeps a long frame from overshooting.
        const float step = std::min(decelerationRate * Time::unscaledDeltaTime, 1.0f);
        Vector2 at = _container->anchoredPosition;
        at = at + (_lerpTo - at) * step;
        const Vector2 left = _lerpTo - at;
        // Within half a unit (0.5 squared is 0.25) the content lands exactly, since shrinking
        // steps alone would only creep closer.
        if (left.x * left.x + left.y * left.y < 0.25f) {
            at = _lerpTo;
            _lerp = false;
            scroll->velocity = {0, 0};
        }
        _container->anchoredPosition = at;
    }
    // The dots follow the page nearest on screen, so they switch as the content passes halfway.
    if (_lerp || _dragging) SetPageSelection(GetNearestPage());
}

}  // namespace starlock
