// Property page of pictures: inversion, manual contrast and brightness, the marking resolution
// and the processing method; every change is written to the document at once as one undoable
// edit. Its buttons open the picture editor and (hidden) the grey-to-power map.
#pragma once

#include "canvas/PictureObject.h"
#include "textprops/PropWidget.h"

#include <QString>

#include <functional>
#include <map>

namespace Ui {
class ImageWidget;
}

class ImageWidget : public PropWidget {
    Q_OBJECT
public:
    // The parameter page of a processing method (none: the empty page) and its display name.
    struct SegmentWidget {
        QWidget* page = nullptr;
        QString name;
    };

    explicit ImageWidget(QWidget* parent = nullptr);
    ~ImageWidget() override;

    // Nothing: the page applies on every change.
    void apply() override;
    void setObject(QSharedPointer<InteractiveObject> obj) override;
    void notifyLanguage() override;
    void present();
    void fetch();
    void pushMethod(SegmentMethod method, SegmentWidget widget);
    const DS_Picture& record() const { return m_prop; }

    // Runs the picture editor on the picture; the editor writes a saved picture back itself.
    // The main window hands it in; without one the button does nothing.
    using PictureEditor = std::function<void(QSharedPointer<PictureObject> picture)>;
    static void setPictureEditor(PictureEditor editor);

public slots:
    void on_edit();
    void on_slider();
    void on_btn_file_clicked();
    void on_btn_powerset_clicked();
    void onNotifyLanguage();
    void on_combo_segmment_currentIndexChanged(int index);
    void on_btn_Filerobot_clicked();

private:
    void keepListsWhole();
    Ui::ImageWidget* ui;
    std::map<SegmentMethod, SegmentWidget> m_methods;
    QSharedPointer<PictureObject> m_obj;
    DS_Picture m_prop;
};
