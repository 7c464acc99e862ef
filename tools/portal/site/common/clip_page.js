// The play pages that start their clip themselves (TV, gallery, shopping): a looping HTML5
// video of the demo clip and the playback functions the player polls. The page sets
// `clipTitle` and its kind (GetWebPage0) before this script runs its start().

var clipTitle = clipTitle || "";  // set by the page before this script

function clip() { return document.getElementById("clip"); }

function GetTipText() { return "진타로 데모 영상"; }
function ResetLogoPage() { return 0; }
function GetPlayStatus() { return clip() && !clip().paused ? 1 : 0; }
function GetPlayType() { return 1; }
function GetCurrentPosition() { return clip() ? clip().currentTime : 0; }
function GetTotalTime() { return 0; }  // a live or looping clip has no end
function GetMediaInfoString() { return clipTitle; }
function GetRealTimePlayName() { return clipTitle; }
function SetVolume(percent) {
    var p = Number(percent);
    if (clip() && isFinite(p)) {
        clip().volume = Math.min(100, Math.max(0, p)) / 100;
    }
}
function GetVolume() { return clip() ? Math.round(clip().volume * 100) : 0; }
function PlayStart() { clip().play().catch(function() {}); }
function PlayPause() { clip().pause(); }
function PlayStop() { clip().pause(); }

function startClip() {
    var v = clip();
    v.src = "/media/demo.webm";
    v.loop = true;
    v.play().catch(function() {
        v.muted = true;
        v.play().catch(function() {});
    });
    document.getElementById("clip-title").textContent = clipTitle;
}
document.addEventListener("DOMContentLoaded", startClip);
