#pragma once
// Settings that apply to every later request of the application.

namespace tracery::platform::ads {

// Whether requests are to be treated as directed at children.
enum class TagForChildDirectedTreatment { Unspecified, True, False };

class RequestConfiguration {
 public:
  class Builder {
   public:
    // Sets the child-directed-treatment tag of the configuration being built.
    Builder& setTagForChildDirectedTreatment(TagForChildDirectedTreatment tag) {
      tag_ = tag;
      return *this;
    }
    // The configuration as built so far.
    RequestConfiguration build() const { return RequestConfiguration(tag_); }

   private:
    TagForChildDirectedTreatment tag_ = TagForChildDirectedTreatment::Unspecified;
  };

  // The configuration in force before any is set: nothing declared.
  RequestConfiguration() = default;

  // The child-directed-treatment tag.
  TagForChildDirectedTreatment tagForChildDirectedTreatment() const { return tag_; }

 private:
  explicit RequestConfiguration(TagForChildDirectedTreatment tag) : tag_(tag) {}
  TagForChildDirectedTreatment tag_ = TagForChildDirectedTreatment::Unspecified;
};

}  // namespace tracery::platform::ads
