/*
 * Keeps the list of data steps that registrar objects add to from other source files, and runs
 * those of one target against a folder. A failed step is reported and the rest still run, so one
 * call shows all failures. Output goes through WriteDataFile, which makes the parent folder before
 * the atomic write.
 */
#include "tools/data/DataBuilder.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/Files.h"

namespace {
struct TStep {
    std::string name;
    TDataTarget target;
    TDataStepFunction build;
};

// Made on first call, because registrars elsewhere may run before this file's own statics are set
// up.
std::vector<TStep>& Steps() {
    static std::vector<TStep> steps;
    return steps;
}

// Makes the folder that will hold the file at the path.
bool MakeParents(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos || slash == 0 || MakeFolderPath(path.substr(0, slash).c_str());
}
}  // namespace

TDataStepRegistrar::TDataStepRegistrar(const char* name, TDataTarget target, TDataStepFunction build) {
    Steps().push_back({name, target, build});
}

bool RunDataSteps(TDataTarget target, const std::string& folder) {
    std::vector<TStep> steps = Steps();
    std::sort(steps.begin(), steps.end(), [](const TStep& a, const TStep& b) { return a.name < b.name; });
    // The added slash makes this create the folder itself, not only its parent.
    if (!MakeParents(folder + "/")) {
        fprintf(stderr, "Unpack: cannot make the folder %s\n", folder.c_str());
        return false;
    }
    bool ok = true;
    for (const TStep& step : steps) {
        if (step.target != target) continue;
        if (!step.build(folder)) {
            fprintf(stderr, "Unpack: step %s failed\n", step.name.c_str());
            ok = false;
        }
    }
    return ok;
}

bool WriteDataFile(const std::string& path, const void* data, size_t size) {
    if (!MakeParents(path) || !WriteFileAtomically(path.c_str(), data, size)) {
        fprintf(stderr, "Unpack: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

bool WriteDataFile(const std::string& path, const std::string& text) {
    return WriteDataFile(path, text.data(), text.size());
}
