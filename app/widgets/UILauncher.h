// Launchers of one dialog class: they keep copies of the dialog's constructor arguments (up to
// five; unused places are void) and build the dialog on the GUI thread when launched.
#pragma once

#include "ArgumentTuple.h"
#include "UILauncherBase.h"

#include <QWidget>

#include <atomic>
#include <tuple>
#include <utility>

// What both launchers share: the stored arguments and the dialog last built from them.
template <class T, class A1, class A2, class A3, class A4, class A5>
class UILauncherStore : public UILauncherBase {
public:
    template <class... Args>
    explicit UILauncherStore(Args&&... args) : m_args(std::forward<Args>(args)...)
    {
    }

    T* dialog() const { return m_dialog; }

protected:
    T* createDialog()
    {
        T* created = std::apply([](const auto&... a) { return new T(a...); }, m_args);
        m_dialog = created;
        return created;
    }

    ArgumentTupleOf<A1, A2, A3, A4, A5> m_args;
    // Set on the GUI thread, read by callers on other threads.
    std::atomic<T*> m_dialog{nullptr};
};

// A new dialog for every run, deleted when it closes.
template <class T, class A1 = void, class A2 = void, class A3 = void, class A4 = void,
          class A5 = void>
class UILauncher : public UILauncherStore<T, A1, A2, A3, A4, A5> {
public:
    using UILauncherStore<T, A1, A2, A3, A4, A5>::UILauncherStore;

    int runDialog() override
    {
        T* dialog = this->createDialog();
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        const int result = dialog->exec();
        // exec() has deleted the dialog.
        this->m_dialog = nullptr;
        return result;
    }
};

// One dialog, built at the first run and run again by every later one.
template <class T, class A1 = void, class A2 = void, class A3 = void, class A4 = void,
          class A5 = void>
class UIMesLauncher : public UILauncherStore<T, A1, A2, A3, A4, A5> {
public:
    using UILauncherStore<T, A1, A2, A3, A4, A5>::UILauncherStore;

    int runDialog() override
    {
        T* dialog = this->m_dialog;
        if (dialog == nullptr) {
            dialog = this->createDialog();
            // A parent may take the dialog with it; the next run then builds a new one.
            QObject::connect(dialog, &QObject::destroyed, this,
                             [this] { this->m_dialog = nullptr; }, Qt::DirectConnection);
        }
        return dialog->exec();
    }
};
