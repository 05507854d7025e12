// Page of one motion axis of the follow-up (motion-linked) marking record.
#pragma once

#include "widgets/CDialog.h"

#include "qovlink/m2jPar.h"

namespace Ui {
class JMAxisParam;
}

class JMAxisParam : public CDialog {
    Q_OBJECT
public:
    JMAxisParam(const M2JPar& record, int axisIndex, CDialog* parent = nullptr);
    ~JMAxisParam() override;

    // Limit switches: the level check box counts with a zero switch or both end switches; the
    // manual move without them.
    void setZeroState();
    // Reads the page into `axis`; a field whose text is not a number keeps its value.
    void fetch(MOAXPAR& axis) const;
    int axisIndex() const { return m_index; }

private:
    Ui::JMAxisParam* ui;
    M2JPar m_record;
    int m_index;
};
