// Field that captures one key combination.
#include "ShortKeyEdit.h"

#include <QKeyEvent>

namespace {
// The two masks share no bit and together cover all 32, so a combined value splits without loss:
// 0x04000053 (Ctrl+S) gives key 0x53 and modifiers 0x04000000.
constexpr unsigned kKeyMask = 0x01FFFFFF;
constexpr unsigned kModifierMask = 0xFE000000;
}  // namespace

ShortKeyEdit::ShortKeyEdit(QWidget* parent) : QLineEdit(parent)
{
    setPlaceholderText("EnterKey...");
}

void ShortKeyEdit::setKeySeq(const QKeySequence& seq)
{
    m_keySeq = seq;
    present();
}

void ShortKeyEdit::setKeySeq(unsigned key, unsigned modifiers)
{
    // The sum equals a bitwise OR only while key stays within kKeyMask and modifiers within
    // kModifierMask; an overlapping bit would carry into another key.
    setKeySeq(QKeySequence(int(key + modifiers)));
}

QKeySequence ShortKeyEdit::keySeq() const
{
    return m_keySeq;
}

void ShortKeyEdit::kesSeq(unsigned& key, unsigned& modifiers) const
{
    if (m_keySeq.isEmpty()) {
        key = 0;
        modifiers = 0;
        return;
    }
    const unsigned first = unsigned(m_keySeq[0]);
    key = first & kKeyMask;
    modifiers = first & kModifierMask;
}

void ShortKeyEdit::present()
{
    // PortableText gives the same text in every interface language.
    setText(m_keySeq.toString(QKeySequence::PortableText));
}

void ShortKeyEdit::keyPressEvent(QKeyEvent* e)
{
    setKeySeq(unsigned(e->key()), unsigned(e->modifiers()));
}
