/*
 * A single static source, created on the first call, backs every token returned.
 */
#include "core/cancellation_source_root.h"

namespace palvex {

pv::CancellationToken CancellationSourceRoot::Token() {
  static const pv::CancellationTokenSource rootSource;
  return rootSource.Token();
}

}  // namespace palvex
