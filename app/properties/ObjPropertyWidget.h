// The object property panel at the right edge of the document view: it shows the property page
// of the one selected object of the current document, titled with the kind of object, and tells
// its owner through signal_visible whether it has a page to show. A drag bar on its left edge
// sets its width, which the UI cache keeps across runs.
#pragma once

#include "widgets/CWidget.h"

#include <QMap>
#include <QMetaObject>
#include <QSharedPointer>
#include <QString>

#include <functional>

class DocScene;
class PropWidget;
class QHBoxLayout;
class QScrollArea;
using DocSceneHandle = QSharedPointer<DocScene>;

namespace Ui {
class ObjPropertyWidget;
}

class ObjPropertyWidget : public CWidget {
    Q_OBJECT
public:
    // The owner connects the main window's current-document signal to on_currentDoc_changed.
    explicit ObjPropertyWidget(QWidget* parent = nullptr);
    ~ObjPropertyWidget() override;

    // The selection rule: one unlocked, visible object of a type with a page shows that page.
    void updateObj();
    void setWidget(PropWidget* page);
    void notifyLanguage() override;

    // Registers the page of a canvas-object type id; the pages of other folders (text, barcode
    // and 2-D code) are handed in by whoever builds the panel. The panel owns the page.
    void registerPage(int typeId, PropWidget* page);
    // Registers how the page of a type id is built, in the page area, when first needed; a page
    // already there for the type goes.
    using PageMaker = std::function<PropWidget*(QWidget* pageArea)>;
    void registerPageMaker(int typeId, PageMaker maker);
    // The page of a type id, built on the first call; null for a type without a page.
    PropWidget* page(int typeId);
    PropWidget* currentPage() const { return m_curWidget; }
    // The page area, parent of every page.
    QWidget* pageArea() const;
    // The least width at which the shown page lays out whole (its lists show their longest
    // entry); 0 without a page. Neither a drag of the split bar nor the owner's geometry makes
    // the panel narrower; a page that needs more widens the panel to the left.
    int leastWidth() const;

signals:
    void signal_visible(bool visible);

public:
    // Connected by its owner: no child of that name, so it is no slot for connectSlotsByName.
    void on_currentDoc_changed(DocSceneHandle doc);
public slots:
    void on_docChanged(QString id);
    void onSplitMousePos(int flag, QPoint pt);
    void on_btn_array_clicked();
    void onNotifyLanguage();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void keepPageWhole();

    Ui::ObjPropertyWidget* ui;
    int m_splitRight = 0;
    QHBoxLayout* m_propLayout = nullptr;
    QScrollArea* m_pageScroll = nullptr;
    DocSceneHandle m_docScene;
    PropWidget* m_curWidget = nullptr;
    QMap<int, PropWidget*> m_widgetMap;  // the pages built so far
    QMap<int, PageMaker> m_pageMakers;  // the pages not built yet
    QMetaObject::Connection m_docConnection;
};
