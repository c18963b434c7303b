#pragma once

// What the export tests share: the program's release templates, header values of a written file and
// ezdxf's audit as an independent reader's check.

#include "exchange/export/ExportResourceHooks.h"

#include "platform/ExternalProgram.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>

namespace dxfexport {

inline const std::filesystem::path kTemplates =
    std::filesystem::path(VELONMAR_FIXTURES_DIR) / ".." / ".." / "resources" / "shared" / "DXF";

// The templates are read from folder, whatever folder of the resources the writer names.
inline void installTemplatesFrom(const std::filesystem::path& folder) {
    struct TemplateFolder final : ExportResourceHooks {
        std::optional<std::filesystem::path> resourcePath(std::string_view,
                                                          std::string_view name) const override {
            return folder / std::string(name);
        }
        std::filesystem::path folder;
    };
    static TemplateFolder templates;
    templates.folder = folder;
    installExportResourceHooks(&templates);
}

// The value of a header variable; empty when the file does not set it.
inline std::string headerValue(const std::string& text, const std::string& variable) {
    const std::size_t at = text.find("9\n" + variable + "\n");
    if (at == std::string::npos)
        return {};
    std::istringstream rest(text.substr(at));
    std::string line;
    std::getline(rest, line);
    std::getline(rest, line);
    std::getline(rest, line);
    std::getline(rest, line);
    return line;
}

// The Python that has ezdxf (Debian's python3-ezdxf lives in the system's Python); none without it.
inline std::optional<std::string> ezdxfPython() {
    for (const char* python : {"/usr/bin/python3", "python3"})
        if (platform::runExternalProgram({python, "-c", "import ezdxf"}, std::chrono::seconds(60), nullptr))
            return std::string(python);
    return std::nullopt;
}

// ezdxf's audit of the file (argument 1) into a report (argument 2): what it found wrong, and what it
// had to repair beyond the repairs it makes to the template (argument 3) itself, one line each; empty
// when the file is sound. (ezdxf repairs the end of a polyline in a block of its own R12 drawings.)
inline const char* const kAuditScript = R"(
import sys, ezdxf
def audit(path):
    auditor = ezdxf.readfile(path).audit()
    return [str(e.message) for e in auditor.errors], [str(f.message) for f in auditor.fixes]
errors, fixes = audit(sys.argv[1])
known = audit(sys.argv[3])[1]
lines = ["error: " + m for m in errors] + (["fixed: " + m for m in fixes] if len(fixes) > len(known) else [])
open(sys.argv[2], "w").write("\n".join(lines))
sys.exit(1 if lines else 0)
)";

} // namespace dxfexport
