// The login gate of the main window's guarded commands.
#include "LoginGate.h"

#include "LoginDialog.h"
#include "foundation/CUiPropertyObj.h"
#include "foundation/Translate.h"
#include "widgets/CMessageBox.h"

namespace {

LoginGate::Runner& loginRunner()
{
    static LoginGate::Runner runner;
    return runner;
}

}  // namespace

LoginGate::LoginGate(QWidget* parent)
    : m_parent(parent)
{
}

void LoginGate::setRunner(Runner runner) { loginRunner() = std::move(runner); }

bool LoginGate::allows(std::initializer_list<PermissionType> rights)
{
    const auto granted = [&rights] {
        for (PermissionType right : rights) {
            // The rights check answers true when the current user lacks the right.
            if (!CUiPropertyObj::isItemHasPermision(right))
                return true;
        }
        return false;
    };
    if (granted())
        return true;
    bool accepted = false;
    if (const Runner& runner = loginRunner()) {
        accepted = runner();
    } else {
        LoginDialog* dialog = LoginDialog::instance();
        dialog->setLoginUi(false);
        accepted = dialog->exec() == QDialog::Accepted;
    }
    if (!accepted)
        return false;
    if (granted())
        return true;
    // Logged in as someone who lacks the right as well.
    CMessageBox::showMes(m_parent, CUiPropertyObj::hasNoPermissionString(*rights.begin()), Translate::tipString(),
                         CMessageBox::Ok);
    return false;
}
