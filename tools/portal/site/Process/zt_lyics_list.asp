<!DOCTYPE html>
<html lang="ko">
<head>
<meta charset="utf-8">
<title>진타로(ZINTARO) 가사</title>
<link rel="stylesheet" href="/common/portal.css">
<script>
// The lyrics list shown beside a local audio file (page kind 0): it names the file it was given
// ("subject", the file's name with its extension).
function GetWebPage0() { return 0; }
function GetMainCallPage() { return ""; }
function GetTipText() { return "가사 목록"; }
function ResetLogoPage() { return 0; }
</script>
</head>
<body>
<div class="logo">
  <div class="name">가사 목록</div>
  <div class="slogan" id="subject">{{query.subject}}</div>
  <div class="slogan small">데모 포털에는 이 곡의 가사가 없습니다.</div>
</div>
</body>
</html>
