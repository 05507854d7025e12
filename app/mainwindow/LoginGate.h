// The login gate in front of the guarded commands: whether the current user holds a right, and
// when not, the login dialog asks for a user who does. Asked at every entry, so a logout takes
// the right away again. The shared dialog is made by the first question, with the user list of
// that moment: nothing of it is built at start.
#pragma once

#include "foundation/UserPermission.h"

#include <functional>
#include <initializer_list>

class QWidget;

class LoginGate {
public:
    // parent: the parent of the message that the user logged in still lacks the right.
    explicit LoginGate(QWidget* parent);
    LoginGate(const LoginGate&) = delete;
    LoginGate& operator=(const LoginGate&) = delete;

    // Whether the current user holds one of the rights (any one will do), after a login when not.
    bool allows(std::initializer_list<PermissionType> rights);

    // Runs the login dialog modally; replaced by tests.
    using Runner = std::function<bool()>;
    static void setRunner(Runner runner);

private:
    QWidget* m_parent = nullptr;
};
