<!DOCTYPE html>
<html lang="ko">
<head>
<meta charset="utf-8">
<title>진타로(ZINTARO)</title>
<link rel="stylesheet" href="/common/portal.css">
<script>
// The player polls these functions by name (the page never calls the player).

// Page kind: 0 = main / start page.
function GetWebPage0() { return 0; }

// The tip the player shows on its status line when start-up is over.
function GetTipText() { return "진타로 데모 포털에 오신 것을 환영합니다."; }

// Nothing is picked on this page.
function GetPlayFile() { return ""; }

// Asked every second while this page is shown: the mode the main page should switch to ("1":
// the film menu), or "" for none. Each request is answered once.
var requestedMode = "";
function GetMainCallPage() {
    var mode = requestedMode;
    requestedMode = "";
    return mode;
}

function requestMode(mode) {
    requestedMode = mode;
    return false;
}

// Called when the user leaves the gallery; the logo page has nothing to reset.
function ResetLogoPage() { return 0; }
</script>
</head>
<body>
<div class="logo">
  <div class="name">진타로<span>(ZINTARO)</span></div>
  <div class="slogan">영화, TV, 강의, 게임을 한 곳에서</div>
  <div class="slogan"><a href="#" id="film-menu" onclick="return requestMode('1')">영화 보러 가기 ›</a></div>
  <div class="slogan small">데모 포털 · {{host}}</div>
</div>
</body>
</html>
