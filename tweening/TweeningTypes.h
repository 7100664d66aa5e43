// Registration of the snapshot and tweening types that data files may name.
#pragma once

namespace Talvo::Hestor::Common::Snapshotting {

void RegisterTweeningTypes();

}  // namespace Talvo::Hestor::Common::Snapshotting
