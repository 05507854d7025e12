// The editing commands of the document area that ask for their parameters first: dotted line,
// array, remove intersections, auto connect and change text. Each offers the values last
// confirmed in this run, whichever document they were confirmed in, and changes the document's
// selection as one undo step.
#pragma once

#include "TitleWidgetPair.h"

#include <QCoreApplication>

#include <memory>

class QovDoc;
class QWidget;

class EditDialogs {
    // The texts keep the catalogue context of the document area they are asked for.
    Q_DECLARE_TR_FUNCTIONS(DocViewDock)

public:
    // parent: the dialogs' parent; scene: the current document (none: every command does nothing).
    EditDialogs(QWidget* parent, DocSceneHandle scene);

    void dotline();
    // withDialog false switches the selected shapes' own array off.
    void array(bool withDialog);
    void removeCross();
    void autoConnect();
    void changeText();

private:
    std::shared_ptr<QovDoc> doc() const;

    QWidget* m_parent;
    DocSceneHandle m_scene;
};
