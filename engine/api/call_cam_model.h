// What the cam window shows of a call, read from the call object whenever the window paints.
#pragma once

#include "engine/cam/cam_window.h"

namespace api {

class CallObject;

class CallCamModel : public cam::CamModel {
  public:
    explicit CallCamModel(const CallObject& call);
    bool buttonOn(int button) const override;
    int zoomSide() const override;
    bool capturing() const override;
    bool remoteShown() const override;
    QString localLabel() const override;
    QString remoteLabel() const override;

  private:
    const CallObject& call_;
};

}  // namespace api
