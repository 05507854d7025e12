// A file type as file dialogs and importers list it: the name pattern first ("*.plt;*.hgl",
// several wildcards joined by ";"), then its description ("HPGL Plotter File").
#pragma once

#include <string>
#include <utility>

using FileExtension = std::pair<std::string, std::string>;
