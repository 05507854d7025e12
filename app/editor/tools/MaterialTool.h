// Places the file chosen in the material library where the operator clicks.
#pragma once

#include "editor/DrawTool.h"

#include <QString>

#include <functional>

class MaterialTool : public DrawTool {
public:
    MaterialTool();
    ~MaterialTool() override;

    void quit() override;
    bool mouseReleaseEvent(QGraphicsSceneMouseEvent* event, Scene* scene) override;

    void setFilePath(QString path) { m_filePath = path; }
    QString getFilePath() const { return m_filePath; }

    // Leaving the tool hides the material panel; the main window installs the action.
    static void setQuitAction(std::function<void()> action);

private:
    QString m_filePath;
};
