// The picture editor: magic wand, eraser, crop and flip, filters, undo and redo, zoom; Finish
// writes the edited pixels into the picture shape as one undoable document edit, Save as writes
// them to an image file.
#pragma once

#include "widgets/CDialog.h"

#include <QImage>
#include <QSharedPointer>
#include <QString>
#include <QVector>

#include <memory>

class CAction;
class ImgScene;
class ImgView;
class InteractiveObject;
class MyQGraphicsView;
class QComboBox;
class QPushButton;
class QToolBar;

namespace Ui {
class Filerobot;
}

class Filerobot : public CDialog {
    Q_OBJECT
public:
    // One tool bar entry.
    struct ActionSet {
        QString iconPath;
        QString text;
        QString toolTip;
        int actionId = 0;
        int iconSize = 0;
    };

    explicit Filerobot(QWidget* parent = nullptr);
    ~Filerobot() override;

    // Opens the editor for one picture object of a document scene and runs it modally; the
    // main window's picture editing entries call this.
    static void editPicture(QSharedPointer<InteractiveObject> object);

    // Keeps the object and shows the image (converted to ARGB32).
    void setImage(QSharedPointer<InteractiveObject> object, const QImage& image);
    // Keeps the picture object and shows its display image.
    void setImage(QSharedPointer<InteractiveObject> object);
    void setImageFile(const QString& path);

    CAction* addToolActionWithSlot(QToolBar* bar, const ActionSet& set, const QObject* receiver, const char* member,
                                   bool visible = true);
    void setSvgImageWithTransparentBackground(QPushButton* button, const QString& iconPath);
    void setSvgImageWithTextForComboBox(QComboBox* box, const QVector<QString>& iconNames,
                                        const QVector<QString>& texts);

    MyQGraphicsView* view() const { return m_view; }
    QToolBar* toolBar() const { return m_toolBar; }
    Ui::Filerobot* form() const { return ui.get(); }
    // The grey picture a shape takes from the edited image: transparent parts are white.
    static QImage greyForShape(const QImage& image);

public slots:
    void slot_drawTool();
    void on_save_clicked();
    void on_saveAs_clicked();
    void on_undo_clicked();
    void on_redo_clicked();
    void on_FlipX_clicked();
    void on_FlipY_clicked();
    void on_btn_Adjust_Apply_clicked();
    void on_btn_Finetune_Apply_clicked();
    void on_Text_clicked();
    void on_Rectangle_clicked();
    void on_Ellipse_clicked();
    void on_Polygon_clicked();
    void on_Pen_clicked();
    void onComboBoxIndexChanged(int index);

private:
    static QString iconPath(const QString& name);
    void init_view();
    void init_QPushButton();
    void init_QComboBox();
    void init_Watermark();
    void init_Finetune();
    void init_Annotate();
    void init_Annotate_hide();
    void init_Resize();
    void startFrameTool(int shape);

    std::unique_ptr<Ui::Filerobot> ui;
    QToolBar* m_toolBar = nullptr;
    bool m_flipX = true;
    bool m_flipY = true;
    QSharedPointer<InteractiveObject> m_object;
    MyQGraphicsView* m_view = nullptr;
    QSharedPointer<ImgView> m_imgView;
    QSharedPointer<ImgScene> m_imgScene;
};
