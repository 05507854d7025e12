// Scope timer for diagnostics: writes how long its scope took when it ends.
#pragma once

#include <QtGlobal>

namespace ternvale {

class MSecsElapse {
public:
    MSecsElapse();
    // Labels longer than 63 characters are cut to 63.
    explicit MSecsElapse(const char* label);
    ~MSecsElapse();
    MSecsElapse(const MSecsElapse&) = delete;
    MSecsElapse& operator=(const MSecsElapse&) = delete;

    // Milliseconds since construction.
    qint64 elapse() const;

private:
    char label[64];
    qint64 start;
};

}  // namespace ternvale
