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

// Asked every second while this page is shown: a mode for the main page, or "" for none.
function GetMainCallPage() { return ""; }

// Called when the user leaves the gallery; the logo page has nothing to reset.
function ResetLogoPage() { return 0; }
</script>
</head>
<body>
<div class="logo">
  <div class="name">진타로<span>(ZINTARO)</span></div>
  <div class="slogan">영화, TV, 강의, 게임을 한 곳에서</div>
  <div class="slogan small">데모 포털 · {{host}}</div>
</div>
</body>
</html>
