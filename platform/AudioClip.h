#pragma once
// A sound clip: nothing is played headless, so a clip is its name and length.

#include <string>

#include "platform/Object.h"

namespace eng {

class AudioClip : public Object {
public:
    AudioClip(std::string name, float length) : m_name(std::move(name)), m_length(length) {}
    const std::string& name() const { return m_name; }
    // Seconds.
    float length() const { return m_length; }

private:
    std::string m_name;
    float m_length;
};

}  // namespace eng
