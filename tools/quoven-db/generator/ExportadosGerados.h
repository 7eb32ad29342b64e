#pragma once

namespace dbengine {
class DatabaseHandle;
}

namespace volume {

// What the exporters answered about the files they wrote, once the files and their links
// are in: the documents and value each file sent, what the receiver accepted (all of it in
// most files, a few records and documents short in some, nothing yet in the latest file of
// each exporter); and one exporter that runs on the operator's machine.
void completaExportados(dbengine::DatabaseHandle& banco);

} // namespace volume
