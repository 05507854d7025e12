// Processing-settings form: marking kind, material, light source, power, speed, count, density
// and scan mode. A form of its own, read and written by nothing.
#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class ObjectSetting;
}

class ObjectSetting : public QWidget {
    Q_OBJECT
public:
    explicit ObjectSetting(QWidget* parent = nullptr);
    ~ObjectSetting() override;

private:
    std::unique_ptr<Ui::ObjectSetting> ui;
};
