// EnviromentChecker: shows its object only on the listed platforms (names as Application::Platform()
// gives them: "Linux", "Android", "IPhonePlayer"...). An empty list hides it everywhere.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"

namespace shell {

class EnviromentChecker : public engine::Component {
 public:
  std::vector<std::string> platforms;

 protected:
  void Awake() override;
};

}  // namespace shell
