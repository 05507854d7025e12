// The ticks of one ruler axis: labelled main ticks and unlabelled sub ticks, in scene
// millimetres, in ascending order of generation.
#pragma once

#include <QString>

#include <vector>

struct MainTick {
    double position = 0;
    QString label;
};

struct Ticker {
    std::vector<MainTick> mainTicks;
    std::vector<double> subTicks;

    void clear()
    {
        mainTicks.clear();
        subTicks.clear();
    }
};
