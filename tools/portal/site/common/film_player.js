// The player of the film and channel pages: an HTML5 video steered entirely by the player
// program, which calls the functions below by name and polls them; the page never calls the
// player. The page's <body> tells its kind (data-kind: 2 film, 4 channel) and whether the film
// is a preview (data-sample).
//
// Query (as the player sends it, nothing URL-encoded by the player): tfont, cfont, sfont, bfont
// (caption font, colour RRGGBB, size, "bold"/"none"), lang ("Korea Captions" or "English
// Captions"), caption (the film's content number), force (remote starts). POST body: sample=0|1.

var query = new URLSearchParams(location.search);
// The item: the film of "caption" (film pages) or the channel item of "num" (channel pages).
var itemNum = query.get("caption") || query.get("num") || "";
var film = ztFilm(itemNum) || ztItem(itemNum) ||
           { num: itemNum, title: "진타로 영상 " + itemNum, genre: "", minutes: 0 };
var isSample = false;     // the film's preview (POST body sample=1); read at DOMContentLoaded

// The page's player state: "stopped", "playing" or "paused". Owned by the functions below.
var state = "stopped";
var pendingSeek = -1;      // seconds asked for before the media knew its length, or -1
var captionsShown = true;
var captionLanguage = query.get("lang") === "English Captions" ? "en" : "ko";
var mediaUrl = "";         // what SetPlayAndSmi named
var captionUrl = "";
var fallbackUsed = false;  // the page's own demo clip replaced a rendition that did not load

// The page's captions of the demo clip, in seconds: Korean and English text of each cue.
var CUES = [
    { from: 0.5, to: 2.5, ko: "진타로 데모 영상입니다.", en: "This is the Zintaro demo clip." },
    { from: 3.0, to: 5.5, ko: "안녕하세요.\n두 줄 자막입니다.", en: "Hello.\nThese captions have two lines." },
    { from: 5.5, to: 8.0, ko: "초록색 글자와 노란색 글자", en: "Green words and yellow words" },
    { from: 8.0, to: 10.5, ko: "한국어와 영어 자막", en: "Korean and English captions" },
    { from: 10.5, to: 11.8, ko: "곧 끝납니다.", en: "Ending soon." }
];

function video() { return document.getElementById("player"); }

function mediaKnown() {
    var v = video();
    return v.readyState >= 1 && isFinite(v.duration) && v.duration > 0;
}

// ---- Functions the player calls ----------------------------------------------------------

// Page kind: 2 = film page, 4 = channel page.
function GetWebPage0() { return Number(document.body.getAttribute("data-kind") || 2); }

// Channel pages: 1 = the item is a channel (UCC) item (its media is in the UCC list).
function GetWebSubPage0() { return 1; }

function GetTipText() { return "Ctrl+H 한글 자막, Ctrl+E 영문 자막, C 자막 켜기/끄기"; }

// Media address, caption address and caption language ("Korea Captions"/"English Captions").
function SetPlayAndSmi(media, caption, language) {
    mediaUrl = String(media || "");
    captionUrl = String(caption || "");
    if (language) {
        SetLang(language);
    }
    fallbackUsed = false;
    state = "stopped";
    pendingSeek = -1;
    var v = video();
    v.src = playableRendition(mediaUrl);
    v.load();
    showInfo();
}

function PlayStart() {
    var v = video();
    if (!v.getAttribute("src")) {
        return;
    }
    if (v.ended) {
        v.currentTime = 0;
    }
    state = "playing";
    startPlaying();
    showInfo();
}

function PlayPause() {
    if (state !== "playing") {
        return;
    }
    state = "paused";
    video().pause();
    showInfo();
}

function PlayStop() {
    var v = video();
    state = "stopped";
    pendingSeek = -1;
    v.pause();
    if (mediaKnown()) {
        v.currentTime = 0;
    }
    showCaption();
    showInfo();
}

// 0 stopped (also before the media is known, so that the player's first look at the length
// finds it), 1 playing, 2 paused.
function GetPlayStatus() {
    if (state === "paused") {
        return 2;
    }
    return state === "playing" && mediaKnown() ? 1 : 0;
}

// Seconds, fractions included.
function GetCurrentPosition() {
    if (pendingSeek >= 0) {
        return pendingSeek;
    }
    return video().currentTime || 0;
}

function GetTotalTime() { return mediaKnown() ? video().duration : 0; }

// Whole seconds as decimal text ("%ld"); clamped to the media.
function SetCurrentPosition(seconds) {
    var at = Number(seconds);
    if (!isFinite(at)) {
        return;
    }
    at = Math.max(0, at);
    if (!mediaKnown()) {
        pendingSeek = at;
        return;
    }
    var v = video();
    v.currentTime = Math.min(at, v.duration);
    showCaption();
}

// Percent 0..100 as decimal text.
function SetVolume(percent) {
    var p = Number(percent);
    if (!isFinite(p)) {
        return;
    }
    video().volume = Math.min(100, Math.max(0, p)) / 100;
    showInfo();
}

function GetVolume() { return Math.round(video().volume * 100); }

function GetMediaWidth() { return video().videoWidth || 0; }
function GetMediaHeight() { return video().videoHeight || 0; }

// "1" shows the captions, "0" hides them.
function ShowHideCaption(show) {
    captionsShown = String(show) !== "0";
    showCaption();
}

// "Korea Captions" or "English Captions"; anything else leaves the language.
function SetLang(language) {
    if (language === "English Captions") {
        captionLanguage = "en";
    } else if (language === "Korea Captions") {
        captionLanguage = "ko";
    }
    showCaption();
    showInfo();
}

// Caption font, colour (RRGGBB), size and bold flag ("1"/"0").
function ChangeDivPos(font, colour, size, bold) {
    styleCaption(font, colour, size, String(bold) === "1" || bold === "bold");
}

// 1-based chapter of the film: the chapters start with the captions' cues.
function SeekMarker(chapter) {
    var cue = CUES[Number(chapter) - 1];
    if (cue) {
        SetCurrentPosition(cue.from);
    }
}

function GetCaptionSurpport() { return 1; }

// 1: a stored film (not live).
function GetPlayType() { return 1; }

function GetMediaInfoString() { return isSample ? film.title + " (미리보기)" : film.title; }

function ResetLogoPage() { return 0; }

// ---- The page's player -------------------------------------------------------------------

// The browser plays no AVI or Windows Media files; the portal keeps a WebM rendition of every
// film beside them.
function playableRendition(url) {
    return url.replace(/\.(avi|wmv|asf|asx)(\?.*)?$/i, ".webm$2");
}

function startPlaying() {
    var v = video();
    var playing = v.play();
    if (playing && playing.catch) {
        playing.catch(function(error) {
            // A browser that allows no playback without a click still allows it without sound.
            if (error && error.name === "NotAllowedError" && !v.muted && state === "playing") {
                v.muted = true;
                showInfo();
                v.play().catch(function() {});
            }
        });
    }
}

function onMetadata() {
    var v = video();
    if (pendingSeek >= 0) {
        v.currentTime = Math.min(pendingSeek, v.duration);
        pendingSeek = -1;
    }
    showInfo();
}

function onError() {
    // A rendition that does not load: the page's own demo clip stands in.
    if (!fallbackUsed && mediaUrl) {
        fallbackUsed = true;
        var v = video();
        v.src = "/media/demo.webm";
        v.load();
        if (state === "playing") {
            startPlaying();
        }
        return;
    }
    state = "stopped";
    showInfo("미디어를 재생할 수 없습니다.");
}

function onEnded() {
    state = "stopped";
    showCaption();
    showInfo();
}

// ---- Captions ----------------------------------------------------------------------------

function cueAt(seconds) {
    for (var i = 0; i < CUES.length; i++) {
        if (seconds >= CUES[i].from && seconds < CUES[i].to) {
            return CUES[i];
        }
    }
    return null;
}

function showCaption() {
    var box = document.getElementById("caption");
    var cue = captionsShown && state !== "stopped" ? cueAt(video().currentTime) : null;
    var text = cue ? cue[captionLanguage] : "";
    if (box.textContent !== text) {
        box.textContent = text;
    }
    box.style.display = text ? "block" : "none";
}

function styleCaption(font, colour, size, bold) {
    var box = document.getElementById("caption");
    if (font) {
        box.style.fontFamily = '"' + String(font).replace(/"/g, "") + '", sans-serif';
    }
    if (/^[0-9A-Fa-f]{6}$/.test(String(colour))) {
        box.style.color = "#" + colour;
    }
    var points = Number(size);
    if (isFinite(points) && points > 0) {
        box.style.fontSize = Math.min(points, 72) + "pt";
    }
    box.style.fontWeight = bold ? "bold" : "normal";
}

// ---- What the page shows -----------------------------------------------------------------

function showInfo(problem) {
    var names = { stopped: "정지", playing: "재생", paused: "일시정지" };
    var parts = [GetMediaInfoString(), names[state], "볼륨 " + GetVolume()];
    if (video().muted) {
        parts.push("소리 없음");
    }
    parts.push(captionLanguage === "en" ? "영문 자막" : "한글 자막");
    if (problem) {
        parts.push(problem);
    }
    document.getElementById("info").textContent = parts.join(" · ");
}

function start() {
    isSample = document.body.getAttribute("data-sample") === "1";
    var v = video();
    v.addEventListener("loadedmetadata", onMetadata);
    v.addEventListener("timeupdate", showCaption);
    v.addEventListener("seeked", showCaption);
    v.addEventListener("ended", onEnded);
    v.addEventListener("error", onError);
    v.addEventListener("volumechange", function() { showInfo(); });
    styleCaption(query.get("tfont"), query.get("cfont"), query.get("sfont"),
                 query.get("bfont") === "bold");
    showCaption();
    showInfo();
}
document.addEventListener("DOMContentLoaded", start);

// The player's calls that matter to a check of the page, in order, as "Name(arg,arg)".
var ztCalls = [];
["SetPlayAndSmi", "PlayStart", "PlayStop", "GetCaptionSurpport", "ChangeDivPos"].forEach(
    function(name) {
        var call = window[name];
        window[name] = function() {
            ztCalls.push(name + "(" + Array.prototype.join.call(arguments, ",") + ")");
            return call.apply(this, arguments);
        };
    });
