// Base of the controller parameter pages. A page edits one part of a controller record but
// keeps the whole record, so it can hand it to its sub-dialogs; the dialogs drive every page
// alike through present, fetch and getParam, and find the pages among their tabs by a cast to
// this class.
#pragma once

#include "widgets/CWidget.h"

#include "qovlink/qovTolmParam.h"

class ParaBase : public CWidget {
    Q_OBJECT
public:
    explicit ParaBase(QWidget* parent = nullptr);

    // Copies the part of the record this page edits into out; every other member of out stays
    // as it was, so a tabbed dialog can collect all its pages into one record.
    virtual void getParam(QovTolmParam& out) = 0;
    // Shows the record in the widgets; calling it again changes nothing.
    virtual void present() = 0;
    // Reads the widgets back into the page's part of the record, with the page's own checks.
    virtual void fetch() = 0;

    // Takes the whole record and the light index (the parameter set it came from), then shows it.
    void setParam(const QovTolmParam& record, int light);

protected:
    QovTolmParam m_pageParam;
    int m_light = 0;
};
