// Field that captures one key combination: every key press, modifiers included, replaces the
// combination; typed characters never enter the text.
#pragma once

#include <QKeySequence>
#include <QLineEdit>

class ShortKeyEdit : public QLineEdit {
public:
    explicit ShortKeyEdit(QWidget* parent = nullptr);

    void setKeySeq(const QKeySequence& seq);
    void setKeySeq(unsigned key, unsigned modifiers);
    QKeySequence keySeq() const;
    // The first key of the combination split into key code and modifier bits; 0 and 0 when
    // nothing is captured.
    void kesSeq(unsigned& key, unsigned& modifiers) const;
    // Shows the captured combination again.
    void present();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    QKeySequence m_keySeq;
};
