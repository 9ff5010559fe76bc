// Problems found in content files, each naming the file, the JSON path and what was expected,
// and the exception that carries them. Depends on nothing but the standard library.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace pv::assets {

struct Problem {
  std::string file;      // relative to the assets root, e.g. "templates/Forklift.json"
  std::string jsonPath;  // a JSON pointer into the file, e.g. "/root/components/0/fields/speed"
  std::string message;

  // "file: JSON path: message" (the path "/" stands for the whole file).
  std::string ToString() const;
  bool operator==(const Problem&) const = default;
};

using Problems = std::vector<Problem>;

// Thrown when content cannot be loaded; what() lists every problem, one per line.
class ContentError : public std::runtime_error {
 public:
  explicit ContentError(Problems problems);
  const Problems& problems() const { return problems_; }

 private:
  Problems problems_;
};

// Throws a ContentError when there is any problem.
void ThrowIfAny(const Problems& problems);

}  // namespace pv::assets
