// The combo box of installed fonts. While the operator moves through the open list, a small
// frameless view just right of the box previews the highlighted font, drawn with the canvas's
// own text object. The owner fills the items and the font list together, in the same order.
// It sits with the editor, whose view and scene draw the preview. The box asks for the room of
// the font it shows, not of the longest installed name (one long name would widen every page
// that holds the box, and the property panel over the canvas with it); the open list is as wide
// as its longest name.
#pragma once

#include "widgets/CComboBox.h"

#include <QString>

#include <memory>
#include <vector>

class DocScene;
class DocView;
class FontEntity;

class CFontComboBox : public CComboBox {
    Q_OBJECT
public:
    explicit CFontComboBox(QWidget* parent = nullptr);
    ~CFontComboBox() override;

    void showPopup() override;
    void hidePopup() override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The sample the preview writes; empty unless the owner gives one.
    QString m_previewText;
    // One font per item, in item order; filled by the owner.
    std::vector<std::shared_ptr<FontEntity>> m_fontList;

    DocView* previewView() const { return m_pView; }
    DocScene* previewScene() const { return m_pScene; }

public slots:
    void slot_selectedItemChanged(int index);

private:
    DocView* m_pView = nullptr;
    DocScene* m_pScene = nullptr;
};
