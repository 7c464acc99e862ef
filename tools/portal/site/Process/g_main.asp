<!DOCTYPE html>
<html lang="ko">
<head>
<meta charset="utf-8">
<title>진타로(ZINTARO) 메인</title>
<link rel="stylesheet" href="/common/portal.css">
<script>
// The player polls these functions by name (the page never calls the player).

// Page kind: 0 = main / start page.
function GetWebPage0() { return 0; }

function GetTipText() { return "메뉴에서 보고 싶은 영상을 골라 보세요."; }

// Nothing is picked on the main page.
function GetPlayFile() { return ""; }
function ResetPlayFile() { }

// 1 while the user types into a field of this page, so that the player leaves the keys alone.
function GetEditMode() {
    var tag = document.activeElement ? document.activeElement.tagName : "";
    return (tag === "INPUT" || tag === "TEXTAREA") ? 1 : 0;
}

// The logged-in user; the demo has no log-in, so there is none.
function GetUserid() { return ""; }

// The query the player sent (title font set, caption language), shown for checking.
function showQuery() {
    var query = new URLSearchParams(location.search);
    var text = "글꼴 " + (query.get("tfont") || "-") + " · 색 " + (query.get("cfont") || "-") +
               " · 크기 " + (query.get("sfont") || "-") + " · " + (query.get("lang") || "-");
    document.getElementById("query").textContent = text;
}
</script>
</head>
<body onload="showQuery()">
<div class="panel">
  <div class="box">
    <h2>진타로 메뉴</h2>
    <ul class="menu">
      <li class="off">영화 <span class="note">준비 중</span></li>
      <li class="off">TV 방송 <span class="note">준비 중</span></li>
      <li class="off">강의 <span class="note">준비 중</span></li>
      <li class="off">게임 <span class="note">준비 중</span></li>
      <li class="off">진타로 채널 <span class="note">준비 중</span></li>
      <li class="off">쇼핑 <span class="note">준비 중</span></li>
      <li class="off">갤러리 <span class="note">준비 중</span></li>
    </ul>
  </div>
  <div class="box">
    <h2>로그인</h2>
    <label>아이디<input type="text" id="userid" autocomplete="off"></label>
    <label>비밀번호<input type="password" id="password"></label>
    <button type="button" disabled>로그인</button>
    <p class="small">데모 포털에서는 로그인을 쓰지 않습니다.</p>
  </div>
  <p class="small" id="query"></p>
</div>
</body>
</html>
