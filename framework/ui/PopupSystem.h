#pragma once
// The popup system: popup ids turned into open windows.
//
//  - PopupSystem: the stack of one popup manager. Opening an id finds the
//    popup made earlier or makes one from the provider's template for that id
//    (Tamrel::GetUIPopupPrefab), gives it its close callback, places it below
//    the popup placed last, gives its camera the next depth, opens it and makes
//    it the top. When its window has closed it leaves the stack, a popup
//    reserved to follow it opens, and the owner hears when the stack is empty.
//  - PopupControll: the one placement and depth allocator shared by every
//    popup system, so popups of different managers stack above each other:
//    depths 100, 105, 110, ... each popup five camera sizes below the last.
//  - PopupManager<T>: the generic manager component owning a PopupSystem;
//    one per scene, made on first access (the game's manager derives from it).
//  - GlobalPopupManager: the library's own manager, kept for the whole run.
//
// Popups, once made, stay in their system's list and are reused.

#include <functional>
#include <memory>
#include <vector>

#include "framework/core/AndroidKeyChecker.h"
#include "framework/core/ComponentSingleton.h"
#include "framework/core/TamrelFunction.h"
#include "framework/ui/UIPopup.h"
#include "platform/Routine.h"

class PopupSystem : public eng::Object {
public:
    // Popups are made under the parent (the manager's own transform).
    explicit PopupSystem(eng::Transform* parent);
    ~PopupSystem() override = default;

    void SetEvent(std::function<void(UIPopup*)> firstOpen, std::function<void(UIPopup*)> allClose);
    // None when no template answers the id.
    UIPopup* OpenPopup(int id);
    // Runs the open sequence and makes it the top, with a new place and depth, also when it is open already.
    virtual UIPopup* OpenPopup(UIPopup* popup);
    // Closes the open popup of that id, with its sound and clip; it leaves the stack when its window has closed.
    void ClosePopup(int id);
    // The close callback of every popup of this system: takes it off the stacks.
    virtual void ClosePopup(UIPopup* popup);
    void RemoveOpenPopupUI(UIPopup* popup);
    // Closes every open window at once, top first, without sounds or clips.
    void AllCloseOpenPopup();
    UIPopup* GetPopup(int id) const;
    // The popup made now (hidden, not opened) unless it was made already, so
    // its first opening builds nothing (the lists of open popups have room
    // for every popup made); null without a template.
    UIPopup* Prepare(int id);
    UIPopup* GetOpenPopup(int id) const;
    UIPopup* GetTopPopup() const { return m_UITopOpenPopup.Get(); }
    const std::vector<eng::Ref<UIPopup>>& GetUIPopups() const { return m_listPopupUI; }
    bool IsOpenedPopup() const;
    bool IsOpenedPopup(int id) const;
    void OnUpdateUI();
    // Hands the key to the top popup; false when no popup is open.
    bool OnUpdateAndroidKey(AndroidKeyReult key);
    // Adopts a popup this system did not make: close callback, hidden, listed.
    void OnRegisterPopupUI(UIPopup* popup);
    // Reserves the popup to open when the topmost open popup (the loading popup aside) closes.
    UIPopup* ReservePopupUI(int id);
    // With no next popup the popup opens at once; otherwise it waits for the next popup to close.
    UIPopup* ReservePopupUI(int id, UIPopup* next);
    UIPopup* ReservePopupUI(int id, int nextId);
    // Places the open popup of that id again above the rest, without reopening it.
    void MoveToFront(int id);
    virtual void OnPowerSavingMode(bool on);
    const std::vector<eng::Ref<UIPopup>>& GetOpenPopups() const { return m_listOpenPopupUI; }
    const std::vector<eng::Ref<UIPopup>>& GetReservePopups() const { return m_listReservePopupUI; }
    // When the manager goes: its open popups leave the shared placement.
    void Teardown();

private:
    UIPopup* FindOrCreate(int id);
    // Gives the popup this system's close callback, hides it and lists it as made.
    void Adopt(UIPopup* popup);

    eng::Transform* m_tran;
    eng::Ref<UIPopup> m_UITopOpenPopup;
    std::vector<eng::Ref<UIPopup>> m_listOpenPopupUI;
    std::vector<eng::Ref<UIPopup>> m_listPopupUI;
    std::vector<eng::Ref<UIPopup>> m_listReservePopupUI;
    std::function<void(UIPopup*)> EventPopupFirstOpen;
    std::function<void(UIPopup*)> EventPopupAllClose;
};

class PopupControll : public ComponentSingleton<PopupControll> {
public:
    static constexpr int kDepthStep = 5;

    // Places the popup below the one placed last, at the next depth, and lists it (again, if listed already).
    void OpenPopupUI(UIPopup* popup);
    void ClosePopupUI(UIPopup* popup);
    void GetNextPosAndDepth(UIPopup* popup, eng::Vector3& position, int& depth);
    UIPopup* GetLastPopupUI();
    void SetStartDepth(int depth) { m_nStartDepth = depth; }
    // Room for that many more open popups than are open now.
    void ReserveOpen(size_t more) { m_listOpenPopupUI.reserve(m_listOpenPopupUI.size() + more); }
    virtual int GetStartDepth() { return m_nStartDepth; }
    void Init() {}
    const std::vector<eng::Ref<UIPopup>>& GetOpenPopups() const { return m_listOpenPopupUI; }

protected:
    void OnDestroyed() override { m_listOpenPopupUI.clear(); }

private:
    std::vector<eng::Ref<UIPopup>> m_listOpenPopupUI;
    int m_nStartDepth = 100;
};

// The operations a popup manager forwards to its popup system.
template <class Base>
class PopupSystemOwner : public Base {
public:
    void SetEvent(std::function<void(UIPopup*)> firstOpen, std::function<void(UIPopup*)> allClose) {
        m_PopupSystem->SetEvent(std::move(firstOpen), std::move(allClose));
    }
    void OnUpdateUI() { m_PopupSystem->OnUpdateUI(); }
    bool OnUpdateAndroidKey(AndroidKeyReult key) { return m_PopupSystem->OnUpdateAndroidKey(key); }
    virtual UIPopup* OpenPopup(int id) { return m_PopupSystem->OpenPopup(id); }
    // The close callback: off the stacks, without closing the window.
    virtual void ClosePopup(UIPopup* popup) { m_PopupSystem->ClosePopup(popup); }
    void ClosePopup(int id) { m_PopupSystem->ClosePopup(id); }
    void AllCloseOpenPopup() { m_PopupSystem->AllCloseOpenPopup(); }
    void MoveToFront(int id) { m_PopupSystem->MoveToFront(id); }
    UIPopup* GetPopup(int id) const { return m_PopupSystem->GetPopup(id); }
    UIPopup* GetTopPopup() const { return m_PopupSystem->GetTopPopup(); }
    bool IsOpenedPopup() const { return m_PopupSystem->IsOpenedPopup(); }
    bool IsOpenedPopup(int id) const { return m_PopupSystem->IsOpenedPopup(id); }
    PopupSystem& GetPopupSystem() { return *m_PopupSystem; }

protected:
    // The creation step of both managers.
    void MakePopupSystem() {
        m_tran = this->transform();
        m_PopupSystem = std::make_unique<PopupSystem>(m_tran);
    }

    eng::Transform* m_tran = nullptr;
    std::unique_ptr<PopupSystem> m_PopupSystem;
};

// The generic manager; T is the concrete manager deriving from it. Each scene
// that uses it gets its own, with its own popups.
template <class T>
class PopupManager : public PopupSystemOwner<eng::Component> {
public:
    // The manager made here on first access, on a new root object "Popup";
    // a T placed in a scene by hand is not found.
    static T* Instance();

    void Awake() override { MakePopupSystem(); }
    void OnDestroy() override {
        if (m_PopupSystem) m_PopupSystem->Teardown();
    }

    void OnRegisterPopupUI(UIPopup* popup) { m_PopupSystem->OnRegisterPopupUI(popup); }
    UIPopup* ReservePopup(int id) { return m_PopupSystem->ReservePopupUI(id); }
    UIPopup* ReservePopup(int id, int nextId) { return m_PopupSystem->ReservePopupUI(id, nextId); }
    UIPopup* ReservePopup(int id, UIPopup* next) { return m_PopupSystem->ReservePopupUI(id, next); }
    void MoveToFront(int id) { m_PopupSystem->MoveToFront(id); }
    virtual void OnPowerSavingMode(bool on) { m_PopupSystem->OnPowerSavingMode(on); }
    // Every made popup, open or not, in the same frame.
    void OnLanguageChange() {
        for (auto& p : m_PopupSystem->GetUIPopups())
            if (UIPopup* popup = p.Get()) popup->OnLanguageChange();
    }
    // The open loading popup, else a new opening through OpenPopup (so an
    // override runs); with showNow its picture shows on the next frame.
    UILoading* OpenLoading(bool showNow) {
        const int id = PopupId(UI_ID::UI_LOADING);
        UIPopup* popup = m_PopupSystem->IsOpenedPopup(id) ? m_PopupSystem->GetPopup(id) : OpenPopup(id);
        auto* loading = dynamic_cast<UILoading*>(popup);
        if (loading && showNow) loading->SetNowShowLoading();
        return loading;
    }
    void CloseLoading() { ClosePopup(PopupId(UI_ID::UI_LOADING)); }

private:
    static inline eng::Ref<T> m_Instance;
};

template <class T>
T* PopupManager<T>::Instance() {
    T* alive = m_Instance.Get();
    if (alive && !alive->IsDestroyPending() && !alive->sceneObject()->IsDestroyPending()) return alive;
    eng::SceneObject* object = TamrelFunction::CreateObject(nullptr, "Popup");
    m_Instance = object->AddComponent<T>();
    return m_Instance.Get();
}

class GlobalPopupManager : public PopupSystemOwner<ComponentSingleton<GlobalPopupManager>> {
public:
    void Awake() override { MakePopupSystem(); }
    // Tells the made popups of the language change, one per frame.
    eng::Routine coLanguageChange();

protected:
    void OnDestroyed() override {
        if (m_PopupSystem) m_PopupSystem->Teardown();
    }
};
