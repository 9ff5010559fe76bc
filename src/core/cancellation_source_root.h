// CancellationSourceRoot: the one process-wide cancellation token handed to delays and waits that
// have no owner of their own to cancel them. Nothing cancels it. Depends on platform/tasks.
#pragma once

#include "platform/tasks/cancellation.h"

namespace palvex {

class CancellationSourceRoot {
 public:
  static pv::CancellationToken Token();
};

}  // namespace palvex
