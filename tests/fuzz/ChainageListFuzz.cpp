// A chainage list file through the forward window's "从文件读取桩号、偏距": read as the open dialog
// hands it over, every station computed on the harness route and listed. The first byte picks a
// station table of a few rows, so that small inputs reach its limit too.

#include "FuzzProject.h"

#include "tools/ChainageListFile.h"

using namespace ostrel;

namespace {

// Answers the open dialog with the input file.
class OpenInputPrompter : public fuzz::SilentPrompter {
public:
    explicit OpenInputPrompter(QString path) : path_(std::move(path)) {}
    std::optional<QString> openFile(const FileRequest&) override { return path_; }

private:
    QString path_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Session& session = fuzz::sessionOnRoute(/*withDesign=*/false);
    const bool fewRows = size > 0 && (data[0] & 1) != 0;
    session.tables.pointStore.redim(fewRows ? 8 : GlobalTables::kPointStoreLastRow,
                                    GlobalTables::kPointStoreLastColumn);
    fuzz::writeInput(QStringLiteral("temp/stations.txt"), fuzz::inputBytes(data, size));
    OpenInputPrompter prompter(fuzz::pathIn(QStringLiteral("temp/stations.txt")));
    Command3_Click(session, prompter);
    return 0;
}
