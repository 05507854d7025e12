// The whole state of an editable node chart: titles, both axes and the nodes, handed to the
// chart and taken back from it as one value, also through queued signals.
#pragma once

#include <QMetaType>
#include <QString>
#include <QVector>

struct ChartNode {
    float x = 0;
    float y = 0;
    bool operator==(const ChartNode& other) const { return x == other.x && y == other.y; }
    bool operator!=(const ChartNode& other) const { return !(*this == other); }
};

struct ChartSetting {
    QString title;  // also the title of the Delete question
    QString xTitle;
    int xTickCount = 11;
    float xMin = 0;
    float xMax = 100;
    bool xReverse = false;
    QString yTitle;
    int yTickCount = 11;
    float yMin = 0;
    float yMax = 100;
    bool yReverse = false;
    QVector<ChartNode> nodes;  // in display order
};

Q_DECLARE_METATYPE(ChartSetting)
