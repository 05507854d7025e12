// Base class of the application's panels, pages and dock contents: the theme style sheet by
// class name, the size kept in uicache.ini, a clicked() signal on any mouse press, a hook for
// changed application parameters, an optional hide-on-Escape and DPI rescaling of children.
#pragma once

#include "foundation/CUiPropertyObj.h"

#include <QSize>
#include <QString>
#include <QWidget>

class CWidget : public QWidget, public CUiPropertyObj {
    Q_OBJECT
public:
    // A non-empty configName restores the saved size 50 ms after construction and saves it
    // again when it has changed at close or destruction.
    CWidget(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags(),
            const QString& configName = QString());
    ~CWidget() override;

    // Writes "width,height" under the configuration name.
    virtual void saveUiConfig();
    // Restores the saved size, no larger than the parent; the panel stays resizable.
    virtual void loadUiConfig();
    // Runs when the application parameters change; nothing here.
    virtual void AppParamChanage();

    void setupStyleSheet();

    // The scale step of the first screen (1, 1.25, 1.5, 1.75 or 2 by its logical DPI), kept as
    // the current scale; returns value times the step, truncated. 0 without a screen.
    int scaleUI(int value);
    static double scaleStepForDpi(qreal logicalDpi);

    // Resizes every widget below parent by the ratio of the last scale change.
    void findChild(const QObject& parent);
    using QObject::findChild;

    double scale() const { return m_scale; }

signals:
    void clicked();

public slots:
    void onAppParamChanage();
    void onLogicalDotsPerInchChanged(qreal dpi);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    // Escape hides the panel when m_bEscHide is set and is dropped otherwise.
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    double m_scale = 1.0;
    double m_scaleRatio = 1.0;
    bool m_bEscHide = false;

private:
    void saveIfResized();

    QSize m_lastSize{-1, -1};
    QString m_configName;
};
