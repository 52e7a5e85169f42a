#pragma once

class RnPreferences;

// The one window of a kind, made when it is first asked for, with the model
// handed over before that.
template <class Window>
class RnLazyInstance
{
public:
    Window *get()
    {
        if (!m_window) {
            m_window = new Window;
            m_window->setPreferences(m_preferences);
        }
        return m_window;
    }
    void setPreferences(RnPreferences *preferences)
    {
        if (m_window)
            m_window->setPreferences(preferences);
        else
            m_preferences = preferences;
    }

private:
    Window *m_window = nullptr;
    RnPreferences *m_preferences = nullptr;
};
