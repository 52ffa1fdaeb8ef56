#pragma once
// A value a screen animates toward: the true (latest) value the server sent
// and the value the screens last showed. The first value a record receives
// sets both, so nothing animates at start; later values change only the true
// one until the screen has caught up and calls OnChange.

template <class T>
class IChanger {
public:
    virtual ~IChanger() = default;
    virtual void SetInfo(T value) = 0;
    virtual void OnChange() = 0;
    virtual void SetOrgValue(T value) = 0;
    virtual T GetValue() const = 0;
    virtual bool IsChange() const = 0;
};

template <class T>
class Changer : public IChanger<T> {
public:
    // Both values, and the first value counts as received.
    void SetInfo(T value) override {
        m_orgValue = value;
        m_value = value;
        m_bFirst = false;
    }
    void SetOrgValue(T value) override {
        if (m_bFirst) {
            m_value = value;
            m_bFirst = false;
        }
        m_orgValue = value;
    }
    void OnChange() override { m_value = m_orgValue; }
    T GetOrgValue() const { return m_orgValue; }
    T GetValue() const override { return m_value; }
    bool IsChange() const override { return m_value != m_orgValue; }

private:
    T m_orgValue{};
    T m_value{};
    // True until the first value arrives.
    bool m_bFirst = true;
};

// A flag and an integer without the first-value rule: SetOrgValue changes only the true value.
class ChangerBool : public IChanger<bool> {
public:
    void SetInfo(bool value) override { m_bOrgValue = m_bValue = value; }
    void OnChange() override { m_bValue = m_bOrgValue; }
    void SetOrgValue(bool value) override { m_bOrgValue = value; }
    bool GetValue() const override { return m_bValue; }
    bool IsChange() const override { return m_bValue != m_bOrgValue; }

private:
    bool m_bOrgValue = false;
    bool m_bValue = false;
};

class ChangerInt : public IChanger<int> {
public:
    void SetInfo(int value) override { m_nOrgValue = m_nValue = value; }
    void OnChange() override { m_nValue = m_nOrgValue; }
    void SetOrgValue(int value) override { m_nOrgValue = value; }
    int GetValue() const override { return m_nValue; }
    bool IsChange() const override { return m_nValue != m_nOrgValue; }

private:
    int m_nOrgValue = 0;
    int m_nValue = 0;
};
