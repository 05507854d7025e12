// A frameless panel window with a border of its own, kept as contents margins.
#pragma once

#include "CWidget.h"

class CWindow : public CWidget {
    Q_OBJECT
public:
    explicit CWindow(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    void setBorderSize(int size);
    int borderSize() const { return m_borderSize; }

protected:
    bool nativeEvent(const QByteArray& eventType, void* message, long* result) override;

private:
    int m_borderSize = 2;
};
