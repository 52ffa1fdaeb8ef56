#pragma once
// The boxes the app flow opens (start-up, maintenance gate, lobby): OK-only
// message boxes, closing every open game popup, a popup by id. They go to
// the game's popup manager of the current scene unless another
// implementation is installed (tests record and answer them).

#include <functional>
#include <memory>
#include <string>

class UIPopup;

class IGameBoxes {
public:
    virtual ~IGameBoxes() = default;
    // An OK-only box of the normal type with the default OK label; title and
    // text are shown as given. `ok` (may be empty) runs when OK is pressed.
    virtual void OpenMessageBox(const std::string& title, const std::string& text, std::function<void()> ok) = 0;
    // Closes every open game popup.
    virtual void AllClosePopup() = 0;
    // Opens a popup by its id; null when there is no such popup.
    virtual UIPopup* OpenPopup(int popupId) = 0;
};

class GameBoxes {
public:
    GameBoxes() = delete;
    static void Set(std::shared_ptr<IGameBoxes> boxes) { s_boxes = std::move(boxes); }
    static const std::shared_ptr<IGameBoxes>& Get() { return s_boxes; }

    static void OpenMessageBox(const std::string& title, const std::string& text, std::function<void()> ok);
    static void AllClosePopup();
    static UIPopup* OpenPopup(int popupId);

private:
    static inline std::shared_ptr<IGameBoxes> s_boxes;
};
