// The import tests' world: the build tree's importer plug-ins, files written where a test wants
// them, and the UI settings that decide about oversized drawings.
#pragma once

#include "foundation/UiParamMgr.h"
#include "shape/shapeMgr.h"
#include "testing/pluginLibrary.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <QTextStream>

#include <map>
#include <string>

namespace editor_test {

// One importer plug-in of the build tree ("svgload", "imgload", ...), enabled once.
inline bool enableImporter(const std::string& name)
{
    static std::map<std::string, bool> enabled;
    auto found = enabled.find(name);
    if (found != enabled.end())
        return found->second;
    bool ok = false;
    auto& lib = testing_plugins::PluginLibrary::open(std::string(SDK_PLUGIN_DIR) + "/lib" + name + ".so");
    if (lib.ok()) {
        SdkError e = 0;
        static std::map<std::string, testing_plugins::PluginLibrary::Descriptor> kept;
        kept.emplace(name, lib.makeDescriptor(e));
        ok = e == 0 && ShapeMgr::instance()->enablePlugin(kept.at(name).get()) == 0;
    }
    enabled[name] = ok;
    return ok;
}

// An SVG of one open path spanning w x h millimetres.
inline void writeSvg(const QString& path, double w, double h)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    QTextStream(&f) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << w << "mm\" height=\"" << h
                    << "mm\" viewBox=\"0 0 " << w << " " << h << "\"><path d=\"M 0 0 L " << w << " " << h
                    << "\"/></svg>";
}

inline void writePicture(const QString& path, int w, int h)
{
    QImage picture(w, h, QImage::Format_RGB32);
    picture.fill(QColor(60, 60, 60));
    picture.save(path);
}

// The work area and the remembered answer about oversized imports, restored afterwards.
struct UiSettings {
    UiSettings(int workArea, int isTips) : saved(UiParamMgr::instance()->get())
    {
        UiParam u = saved;
        u.viewAreaWidth = u.viewAreaHeight = workArea;
        u.workAreaWidth = u.workAreaHeight = workArea;
        u.IsTips = isTips;
        UiParamMgr::instance()->set(u);
    }
    ~UiSettings() { UiParamMgr::instance()->set(saved); }
    UiParam saved;
};

}  // namespace editor_test
